/*
 * Holds the active swatch for the pieces, which call `CheckPieces` after each accepted tap; the
 * call that finds none unpainted ends the task.
 */
#include "games/tasks/paint/task_paint.h"

#include "engine/core/game_object.h"
#include "games/tasks/paint/active_below.h"
#include "games/tasks/paint/full_score_end.h"
#include "games/tasks/paint/paint_color.h"
#include "games/tasks/paint/paint_piece.h"

namespace games::tasks {

KL_REGISTER(TaskPaint)

void TaskPaint::Awake() {
  SetUpPicture();
  _checkPieces = ActiveBelow<PaintPiece>(gameObject());
}

void TaskPaint::Select(PaintColor* color) {
  if (activeColor && activeColor.get() != color) activeColor->Scaled(false);
  activeColor = color;
  if (color) color->Scaled(true);
}

void TaskPaint::CheckPieces() {
  if (_complete) return;
  for (const auto& piece : _checkPieces)
    if (piece && !piece->IsPainted) return;
  // Set before posting, so a further call returns at the top. An empty piece list gets here too.
  _complete = true;
  PostFullScore();
  LoadFinalScene();
}

}  // namespace games::tasks
