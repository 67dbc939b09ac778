#pragma once
// The star bar of a task: one star per level, lit one after another as levels are solved.
#include <optional>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class Counter : public engine::Behaviour {
  KL_COMPONENT(Counter, engine::Behaviour)

 public:
  Counter();

  engine::Ref<engine::SpriteRenderer> StarPrefab;
  float Margin = 0.6f;
  float Delay = 0.5f;
  engine::Color Color{1, 0.92f, 0.016f, 1};

  int _maxcount = 0;
  int _counter = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> _stars;
  engine::AnimationCurve _curve;

  // Replaces the stars with `maxcount` unlit ones.
  void Setup(int maxcount);
  // Lights the next star after Delay; nothing once every star is lit.
  void Plus();

  static void Reflect(engine::Reflector<Counter>& r);

 private:
  void Light();
  std::optional<frameworks::utility::Animate> _starAnim;
  int setupSerial_ = 0;
};

}  // namespace games::tasks
