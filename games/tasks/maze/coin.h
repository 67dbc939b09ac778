#pragma once
// A coin of the generated maze: caught by the bee, it flies to the collector, scores there and
// hides itself.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace games::tasks::maze {

class Coin : public engine::Behaviour {
  KL_COMPONENT(Coin, engine::Behaviour)

 public:
  static constexpr float kCollectorReach = 0.75f;  // this near the collector counts as touching it

  engine::Vector3 currentCellIndex;  // where it lies; zero once caught

  void Start() override;
  void Update() override;
  bool caught() const { return currentCellIndex == engine::Vector3(0, 0, 0); }

  static void Reflect(engine::Reflector<Coin>&) {}

 private:
  double caughtAt_ = -1;
  bool counted_ = false;
};

}  // namespace games::tasks::maze
