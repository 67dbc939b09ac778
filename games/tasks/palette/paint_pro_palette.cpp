/*
 * A press goes to the task's `Open`, which calls `Selected(false)` on the palette open before and
 * `Selected(true)` on this one. Opening shows the colours, slides the palette and presses its main
 * colour, which thereby becomes the task's current one.
 */
#include "games/tasks/palette/paint_pro_palette.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/palette/paint_pro_color.h"
#include "games/tasks/palette/task_paint_pro.h"

namespace games::tasks {

KL_REGISTER(PaintProPalette)

void PaintProPalette::Awake() {
  _taskPaintPro = GetComponentInParent<TaskPaintPro>(true);
  if (!_taskPaintPro) engine::Log::Error("PaintProPalette: " + gameObject()->name() + " has no TaskPaintPro above it");
  _colors.clear();
  engine::GameObject* self = gameObject();
  // Children without a `PaintProColor` are passed over, so `mainColor` counts colours and not
  // children: with children icon, red, blue, number 1 is blue.
  for (int i = 0; i < static_cast<int>(self->childCount()); ++i)
    if (auto* color = self->GetChild(i)->GetComponent<PaintProColor>()) _colors.emplace_back(color);
  _anim.emplace(this, true);
  _initialPosition = transform()->localPosition();
}

void PaintProPalette::Start() {
  if (!autoSelect) {
    // A palette that does not open by itself starts with its colours hidden.
    Selected(false);
    return;
  }
  frameworks::utility::Timeout::Set(this, autoSelectDelay, [self = engine::Ref<PaintProPalette>(this)] {
    if (self) self->OnMouseDown();
  });
}

void PaintProPalette::OnMouseDown() {
  if (_taskPaintPro) _taskPaintPro->Open(this);
}

void PaintProPalette::Selected(bool value) {
  for (const auto& color : _colors)
    if (color) color->gameObject()->SetActive(value);
  // Both targets are worked out from the stored start position, so repeated opening does not
  // drift: from x = 3 it opens to 2.75 and closes to 3.
  engine::Vector3 to = _initialPosition;
  if (value) to.x -= 0.25f;
  if (_anim) _anim->Move(to, 0.2f);
  // Closing must stop here, or it would press its main colour and replace the current one.
  if (!value) return;
  // With three colours the valid numbers are 0 to 2; a palette with no colours fails for any
  // number, yet stays open.
  if (mainColor < 0 || mainColor >= static_cast<int>(_colors.size())) {
    engine::Log::Error("PaintProPalette: " + gameObject()->name() + " has no colour number " + std::to_string(mainColor));
    return;
  }
  if (_colors[mainColor]) _colors[mainColor]->OnMouseDown();
}

void PaintProPalette::Reflect(engine::Reflector<PaintProPalette>& r) {
  r.Field("autoSelect", &PaintProPalette::autoSelect);
  r.Field("autoSelectDelay", &PaintProPalette::autoSelectDelay);
  r.Field("mainColor", &PaintProPalette::mainColor);
}

}  // namespace games::tasks
