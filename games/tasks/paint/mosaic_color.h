#pragma once
// A swatch of the mosaic: pressed, it grows and becomes the colour the pieces take.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskMosaic;

class MosaicColor : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MosaicColor, engine::Behaviour)

 public:
  engine::Ref<TaskMosaic> _taskMosaic;
  engine::Ref<engine::SpriteRenderer> _sprite;

  void Awake() override;
  void OnMouseDown() override;

  void Selected(bool value);
  engine::Color GetColor() const;

  static void Reflect(engine::Reflector<MosaicColor>&) {}

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
