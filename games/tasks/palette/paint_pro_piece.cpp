#include "games/tasks/palette/paint_pro_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "games/tasks/palette/task_paint_pro.h"

namespace games::tasks {

KL_REGISTER(PaintProPiece)

void PaintProPiece::Awake() {
  _taskPaintPro = GetComponentInParent<TaskPaintPro>(true);
  if (!_taskPaintPro) engine::Log::Error("PaintProPiece: " + gameObject()->name() + " has no TaskPaintPro above it");
  _anim.emplace(this, true);
  _current = _anim->GetColor();
}

void PaintProPiece::OnMouseDown() {
  if (!_taskPaintPro) return;
  // The colour it is heading for, so a tap during a tween records what the child saw asked for.
  _taskPaintPro->Step(this, _current);
  Colorize(_taskPaintPro->Get());
}

void PaintProPiece::Colorize(engine::Color color) {
  _current = color;
  if (_anim) _anim->Colorize(color, 0.2f);
}

}  // namespace games::tasks
