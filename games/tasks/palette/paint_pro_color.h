#pragma once
// A colour of a palette: pressed, it becomes the current colour and pulses.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPaintPro;

class PaintProColor : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintProColor, engine::Behaviour)

 public:
  engine::Color color;  // its sprite's colour when made
  engine::Ref<TaskPaintPro> _taskPaintPro;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<PaintProColor>&) {}

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
