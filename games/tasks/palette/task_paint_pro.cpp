/*
 * Tapped pieces call `Step` to record a change before they recolour, reading the current colour
 * through `Get`. `Prev` and `Next` move whole steps between the two stacks and recolour the piece,
 * and switch the buttons to match. Palettes come in through `Open` and colours through `Set`,
 * which also paints the indicator.
 */
#include "games/tasks/palette/task_paint_pro.h"

#include "engine/content/serialize.h"
#include "games/tasks/palette/paint_pro_color.h"
#include "games/tasks/palette/paint_pro_palette.h"
#include "games/tasks/palette/paint_pro_piece.h"
#include "games/tasks/palette/paint_pro_step.h"

namespace games::tasks {

KL_REGISTER(TaskPaintPro)

void TaskPaintPro::Reflect(engine::Reflector<TaskPaintPro>& r) {
  r.Field("prevStep", &TaskPaintPro::prevStep);
  r.Field("nextStep", &TaskPaintPro::nextStep);
  r.Field("indicator", &TaskPaintPro::indicator);
}

void TaskPaintPro::Awake() {
  if (indicator && _color) indicator->color = _color->color;
  maxBal = 1;
}

void TaskPaintPro::Start() {
  if (prevStep) prevStep->SetActive(false);
  if (nextStep) nextStep->SetActive(false);
  RegisterLessonStart();
}

void TaskPaintPro::Set(PaintProColor* color) {
  _color = color;
  if (indicator && color) indicator->color = color->color;
}

engine::Color TaskPaintPro::Get() const { return _color ? _color->color : engine::Color::white(); }

void TaskPaintPro::Step(PaintProPiece* piece, engine::Color from) {
  _next.clear();
  // Tapping a red piece with red changes nothing to see, so it adds no undo step.
  if (Get() == from) return;
  // A white piece tapped with red is kept as From white, To red: undo brings back white, redo red,
  // whatever colour is current by then.
  _prev.push_back({engine::Ref<PaintProPiece>(piece), from, Get()});
  ++_currentIndex;
  if (nextStep) nextStep->SetActive(false);
  if (prevStep) prevStep->SetActive(true);
}

void TaskPaintPro::Prev() {
  if (_prev.empty()) return;
  PaintStep step = _prev.back();
  _prev.pop_back();
  // `Colorize` recolours without calling `Step`; going through the piece's tap handler would
  // record the undo as a new change.
  if (step.Piece) step.Piece->Colorize(step.From);
  // The step keeps both colours, so `Next` can replay it and hand it back to the undo stack.
  _next.push_back(step);
  if (_prev.empty() && prevStep) prevStep->SetActive(false);
  if (nextStep) nextStep->SetActive(true);
}

void TaskPaintPro::Next() {
  if (_next.empty()) return;
  PaintStep step = _next.back();
  _next.pop_back();
  if (step.Piece) step.Piece->Colorize(step.To);
  _prev.push_back(step);
  if (_next.empty() && nextStep) nextStep->SetActive(false);
  if (prevStep) prevStep->SetActive(true);
}

void TaskPaintPro::Open(PaintProPalette* palette) {
  // Pressing the palette already open closes and reopens it, which picks its main colour again.
  if (activePalette) activePalette->Selected(false);
  activePalette = palette;
  if (palette) palette->Selected(true);
}

}  // namespace games::tasks
