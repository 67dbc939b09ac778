/*
 * The task switches the button through `SetActive`; a press while active calls `Next` for redo or
 * `Prev` for undo, then plays a pulse.
 */
#include "games/tasks/palette/paint_pro_step.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace games::tasks {

KL_REGISTER(PaintProStep)

void PaintProStep::Awake() {
  _taskPaintPro = GetComponentInParent<TaskPaintPro>(true);
  if (!_taskPaintPro) engine::Log::Error("PaintProStep: " + gameObject()->name() + " has no TaskPaintPro above it");
  _anim.emplace(this, true);
}

void PaintProStep::SetActive(bool value) {
  _active = value;
  // Full strength while there is a step to take, half while there is none.
  if (_anim) _anim->SetColor(value ? 1.f : 0.5f);
}

void PaintProStep::OnMouseDown() {
  if (!_active || !_taskPaintPro) return;
  if (type == StepType::Redo)
    _taskPaintPro->Next();
  else
    _taskPaintPro->Prev();
  // Plays even when this very press used up the last step and the task has just made the button
  // inactive.
  if (_anim) _anim->Scale(1.f, 1.2f, 0.5f, _anim->BounceCurve());
}

void PaintProStep::Reflect(engine::Reflector<PaintProStep>& r) { r.Field("type", &PaintProStep::type); }

}  // namespace games::tasks
