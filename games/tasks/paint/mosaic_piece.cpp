/*
 * A tap stores the mosaic's active swatch in `_color` and tweens the piece to its colour; the
 * mosaic's check later compares that stored swatch with `RequredColor`.
 */
#include "games/tasks/paint/mosaic_piece.h"

#include "engine/core/log.h"
#include "games/tasks/paint/mosaic_color.h"
#include "games/tasks/paint/task_mosaic.h"

namespace games::tasks {

KL_REGISTER(MosaicPiece)

void MosaicPiece::Awake() {
  _taskMosaic = GetComponentInParent<TaskMosaic>(true);
  if (!_taskMosaic) engine::Log::Error("MosaicPiece: " + gameObject()->name() + " has no TaskMosaic above it");
  if (!RequredColor) engine::Log::Error("MosaicPiece: " + gameObject()->name() + " names no required swatch");
  _anim.emplace(this, true);
}

void MosaicPiece::Start() {
  if (!SetOnStart || !RequredColor) return;
  _color = RequredColor;
  // `GetColor` reads the sprite that the swatch finds in its own Awake, and would give white
  // before that has run.
  if (_anim) _anim->SetColor(RequredColor->GetColor());
}

void MosaicPiece::OnMouseDown() {
  if (!_taskMosaic || _taskMosaic->_complete) return;
  MosaicColor* active = _taskMosaic->activeColor.get();
  if (!active) return;
  // Stored at once, so a check made during the half-second tween already counts the new swatch.
  _color = active;
  if (_anim) _anim->Colorize(active->GetColor(), 0.5f);
}

void MosaicPiece::Reflect(engine::Reflector<MosaicPiece>& r) {
  r.Field("RequredColor", &MosaicPiece::RequredColor);
  r.Field("SetOnStart", &MosaicPiece::SetOnStart);
}

}  // namespace games::tasks
