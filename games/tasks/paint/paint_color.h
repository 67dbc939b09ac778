#pragma once
// A swatch of free colouring: pressed, it grows and becomes the active colour.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskPaint;

class PaintColor : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintColor, engine::Behaviour)

 public:
  bool autoSelect = false;
  float autoSelectDelay = 1;
  engine::Ref<TaskPaint> _taskPaint;
  engine::Color _color;  // the swatch sprite's colour when made

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;

  // Grown (active) or back to its own size.
  void Scaled(bool value);
  engine::Color GetColor() const { return _color; }

  static void Reflect(engine::Reflector<PaintColor>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
