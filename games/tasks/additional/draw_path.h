#pragma once
// Draws the line on its object again, point after point, over `duration` seconds each time it
// is enabled.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/line_renderer.h"

namespace games::tasks::additional {

class DrawPath : public engine::Behaviour {
  KL_COMPONENT(DrawPath, engine::Behaviour)

 public:
  float duration = 5;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::Reflector<DrawPath>& r);

 private:
  engine::Ref<engine::LineRenderer> _line;
};

}  // namespace games::tasks::additional
