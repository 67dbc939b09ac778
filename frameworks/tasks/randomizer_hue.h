#pragma once
// Each time it is enabled, colours its sprites with one random saturation and value and hues
// that step by hPlus degrees from a random start.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace frameworks::tasks {

class RANDOMIZERHUE : public engine::Behaviour {
  KL_COMPONENT(RANDOMIZERHUE, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> Colorize;
  int hPlus = 0;

  void OnEnable() override;
  // HSV (each 0 to 1; a hue past 1 wraps round the circle) to an opaque colour.
  static engine::Color HsvToRgb(float h, float s, float v);

  static void Reflect(engine::Reflector<RANDOMIZERHUE>& r);
};

}  // namespace frameworks::tasks
