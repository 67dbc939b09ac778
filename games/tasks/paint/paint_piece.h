#pragma once
// A piece of the picture in free colouring: tapped, it takes the active swatch's colour.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPaint;

class PaintPiece : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintPiece, engine::Behaviour)

 public:
  bool IsPainted = false;
  engine::Ref<TaskPaint> _taskPaint;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<PaintPiece>&) {}

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
