/*
 * A press hands the swatch to the task above, whose `Select` calls `Scaled` back to grow it. With
 * `autoSelect` a timer makes the same press after `autoSelectDelay`.
 */
#include "games/tasks/paint/paint_color.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/paint/task_paint.h"

namespace games::tasks {

KL_REGISTER(PaintColor)

void PaintColor::Awake() {
  _taskPaint = GetComponentInParent<TaskPaint>(true);
  if (!_taskPaint) engine::Log::Error("PaintColor: " + gameObject()->name() + " has no TaskPaint above it");
  _anim.emplace(this, true);
  // Copied once here, so a later change of the sprite's colour does not reach the pieces.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) _color = sprite->color;
}

void PaintColor::Start() {
  if (!autoSelect) return;
  // The callback tests its Ref before pressing, because the swatch may be gone when the delay runs
  // out.
  frameworks::utility::Timeout::Set(this, autoSelectDelay, [self = engine::Ref<PaintColor>(this)] {
    if (self) self->OnMouseDown();
  });
}

void PaintColor::OnMouseDown() {
  if (_taskPaint) _taskPaint->Select(this);
}

void PaintColor::Scaled(bool value) {
  if (_anim) _anim->Scale(value ? 1.3f : 1.f, 0.25f);
}

void PaintColor::Reflect(engine::Reflector<PaintColor>& r) {
  r.Field("autoSelect", &PaintColor::autoSelect);
  r.Field("autoSelectDelay", &PaintColor::autoSelectDelay);
}

}  // namespace games::tasks
