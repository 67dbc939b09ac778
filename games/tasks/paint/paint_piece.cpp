/*
 * A tap tweens the piece to the active swatch's colour, marks it painted and has the task look for
 * pieces still unpainted.
 */
#include "games/tasks/paint/paint_piece.h"

#include "engine/core/log.h"
#include "games/tasks/paint/paint_color.h"
#include "games/tasks/paint/task_paint.h"

namespace games::tasks {

KL_REGISTER(PaintPiece)

void PaintPiece::Awake() {
  _taskPaint = GetComponentInParent<TaskPaint>(true);
  if (!_taskPaint) engine::Log::Error("PaintPiece: " + gameObject()->name() + " has no TaskPaint above it");
  _anim.emplace(this, true);
}

void PaintPiece::OnMouseDown() {
  if (!_taskPaint || !_taskPaint->activeColor || _taskPaint->_complete) return;
  if (_anim) _anim->Colorize(_taskPaint->activeColor->GetColor(), 0.2f);
  // Set before `CheckPieces` reads it; the other way round, the last piece would not end the task.
  IsPainted = true;
  _taskPaint->CheckPieces();
}

}  // namespace games::tasks
