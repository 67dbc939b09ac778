/*
 * A press makes this the task's current colour and plays a pulse. A palette calls the same handler
 * for its main colour when it opens, so that colour pulses then as well.
 */
#include "games/tasks/palette/paint_pro_color.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/palette/task_paint_pro.h"

namespace games::tasks {

KL_REGISTER(PaintProColor)

void PaintProColor::Awake() {
  _taskPaintPro = GetComponentInParent<TaskPaintPro>(true);
  if (!_taskPaintPro) engine::Log::Error("PaintProColor: " + gameObject()->name() + " has no TaskPaintPro above it");
  _anim.emplace(this, true);
  // The task reads this copy for its indicator and its steps, not the sprite.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) color = sprite->color;
}

void PaintProColor::OnMouseDown() {
  if (_taskPaintPro) _taskPaintPro->Set(this);
  if (_anim) _anim->Scale(1.f, 1.2f, 0.5f, _anim->BounceCurve());
}

}  // namespace games::tasks
