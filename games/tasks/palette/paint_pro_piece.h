#pragma once
// A piece of the picture in palette painting: tapped, it records the change and takes the
// current colour.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPaintPro;

class PaintProPiece : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintProPiece, engine::Behaviour)

 public:
  engine::Ref<TaskPaintPro> _taskPaintPro;

  void Awake() override;
  void OnMouseDown() override;

  // Colours towards `color` over 0.2 s.
  void Colorize(engine::Color color);
  // The colour it shows, or is on its way to.
  engine::Color CurrentColor() const { return _current; }

  static void Reflect(engine::Reflector<PaintProPiece>&) {}

 private:
  std::optional<frameworks::utility::Animate> _anim;
  engine::Color _current;
};

}  // namespace games::tasks
