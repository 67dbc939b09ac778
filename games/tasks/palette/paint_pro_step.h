/*
 * Declares one button class for both directions: `type` picks the direction, and the task drives
 * `_active` as its two stacks fill and empty. The specialization at the end pairs each step type
 * with its text name.
 */
#pragma once
// The undo and redo buttons: half transparent and deaf while there is nothing to step through.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"
#include "games/tasks/palette/task_paint_pro.h"

namespace games::tasks {

class PaintProStep : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PaintProStep, engine::Behaviour)

 public:
  StepType type = StepType::Undo;
  engine::Ref<TaskPaintPro> _taskPaintPro;
  // True only until the task's Start, which turns off the buttons it holds because both stacks are
  // empty then.
  bool _active = true;

  void Awake() override;
  void OnMouseDown() override;
  void SetActive(bool value);

  static void Reflect(engine::Reflector<PaintProStep>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks

namespace engine {
// The task's header only forward-declares the button, so code that needs the full class or these
// names includes this header.
template <>
struct EnumNames<games::tasks::StepType> {
  static const std::vector<std::pair<games::tasks::StepType, const char*>>* Get() {
    using S = games::tasks::StepType;
    // Static, so the pointer handed out stays valid after the call. A new step type needs its own
    // pair here.
    static const std::vector<std::pair<S, const char*>> n{{S::Undo, "Undo"}, {S::Redo, "Redo"}};
    return &n;
  }
};
}  // namespace engine
