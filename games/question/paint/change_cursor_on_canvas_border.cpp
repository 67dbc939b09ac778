/*
 * Swaps the system cursor and the paint cursor each frame, depending on whether a ray from the
 * pointer meets the user interface. It does nothing until a first brush is picked, as there is no
 * paint cursor before that.
 */
#include "games/question/paint/change_cursor_on_canvas_border.h"

#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycaster.h"
#include "games/question/game_constructor.h"
#include "games/question/paint/paint.h"

namespace games::question::paint {

KL_REGISTER(ChangeCursorOnCanvasBorder)

void ChangeCursorOnCanvasBorder::StartFunc() {
  // Parts of the border with an alpha under 0.05 let the ray through, so the picture behind them
  // keeps the paint cursor.
  if (engine::Transform* border = img.get())
    if (auto* image = border->gameObject()->GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = 0.05f;
}

void ChangeCursorOnCanvasBorder::Update() {
  Paint* game = ShownPaint(lesson);
  // Over a brush, PickColor's own mouse handlers decide which cursor shows.
  if (!game || !game->firstClick || game->mouseOnBrush) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  const bool overUi = !engine::UiRaycaster::RaycastAll({p.x, p.y}).empty();
  engine::Cursor::setVisible(overUi);
  if (game->cursorGo) game->cursorGo->SetActive(!overUi);
}

}  // namespace games::question::paint
