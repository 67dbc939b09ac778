#pragma once
// Randomizers: a holder runs a designer-chosen list of them over one object, in list order.
#include <memory>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace frameworks::tasks {

class RandomBase : public engine::Record {
  KL_RECORD(RandomBase, engine::Record)

 public:
  ~RandomBase() override = default;
  engine::Ref<engine::GameObject> gameObject;  // the object to randomise
  virtual void Randomize() = 0;

  static void Reflect(engine::Reflector<RandomBase>&) {}
};

class RandomHolder {
 public:
  std::vector<std::shared_ptr<RandomBase>> randoms;

  RandomHolder() = default;
  explicit RandomHolder(std::vector<std::shared_ptr<RandomBase>> list) : randoms(std::move(list)) {}

  void ObjectInit(engine::GameObject* target);
  void Randomize();

  static void Reflect(engine::Reflector<RandomHolder>& r);
};

}  // namespace frameworks::tasks
