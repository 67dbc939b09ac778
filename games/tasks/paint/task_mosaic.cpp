/*
 * Holds the active swatch that the pieces read when tapped, and on a check compares what each
 * piece took with what it requires.
 */
#include "games/tasks/paint/task_mosaic.h"

#include "engine/core/game_object.h"
#include "games/tasks/paint/active_below.h"
#include "games/tasks/paint/full_score_end.h"
#include "games/tasks/paint/mosaic_color.h"
#include "games/tasks/paint/mosaic_piece.h"

namespace games::tasks {

KL_REGISTER(TaskMosaic)

void TaskMosaic::Awake() {
  SetUpPicture();
  _checkPieces = ActiveBelow<MosaicPiece>(gameObject());
}

void TaskMosaic::Select(MosaicColor* color) {
  // A second press on the active swatch skips the shrinking and leaves it grown.
  if (activeColor && activeColor.get() != color) activeColor->Selected(false);
  activeColor = color;
  if (color) color->Selected(true);
}

bool TaskMosaic::CheckTaskComplete() {
  if (_complete) return true;
  // Pointers are compared, so a piece without a required swatch passes while untouched (null
  // equals null) and fails once painted.
  for (const auto& piece : _checkPieces)
    if (piece && piece->Color() != piece->RequredColor.get()) return false;
  _complete = true;
  PostFullScore();
  LoadFinalScene();
  return true;
}

void TaskMosaic::Reflect(engine::Reflector<TaskMosaic>& r) { r.Field("activeColor", &TaskMosaic::activeColor); }

}  // namespace games::tasks
