/*
 * Moves one element with the pointer and tells its game when it is lifted or let go. Update starts
 * a drag on a press over the image, shifts the object while the button is held, and ends with a
 * drop through Place. The game pointer is fetched anew on each use, because the lesson may be
 * gone.
 */
#include "games/question/drag_and_drop/game_element_controller.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/question/drag_and_drop/drag_and_drop.h"
#include "games/question/game_constructor.h"
#include "games/question/question.h"

namespace games::question::drag_and_drop {

KL_REGISTER(GameElementController)

DragAndDrop* GameElementController::game() const {
  Question* q = question.get();
  return q ? &q->dragAndDrop : nullptr;
}

void GameElementController::Start() {
  _curSr = GetComponent<engine::SpriteRenderer>();
  // CurrentDe may be read only while its lesson lives, hence the game() test first. -1 means in no
  // frame.
  if (CurrentDe && game()) CurrentDe->CurrentFrameId = -1;
  _lasMousePos = engine::Input::mousePosition();
}

void GameElementController::Update() {
  const engine::Vector3 mouse = engine::Input::mousePosition();
  DragAndDrop* game = this->game();
  if (game && CurrentDe && game->canDrag) {
    const bool takesAnswers = !game->gameConstructor || game->gameConstructor->TakesAnswers();
    if (engine::Input::GetMouseButtonDown(0) && _onImage && game->TaskCompleted && takesAnswers) {
      _inMove = true;
      if (_curSr) _curSr->sortingOrder = 2;
      // Only an element lying in a frame has a place to give up.
      if (CurrentDe->CurrentFrameId != -1) game->Place(CurrentDe, false);
    } else if (_inMove) {
      // The second test ends the drag even if the release event itself was missed.
      if (engine::Input::GetMouseButtonUp(0) || !engine::Input::GetMouseButton(0)) {
        if (_curSr) _curSr->sortingOrder = 1;
        _inMove = false;
        game->Place(CurrentDe, true);
      } else if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 now = cam->ScreenToWorldPoint(mouse);
        const engine::Vector3 before = cam->ScreenToWorldPoint(_lasMousePos);
        engine::Vector3 p = transform()->position();
        p.x += now.x - before.x;
        p.y += now.y - before.y;
        transform()->setPosition(p);
      }
    }
  }
  // Stored outside drags too, so the first drag step measures one frame's movement and does not
  // jump.
  _lasMousePos = mouse;
}

}  // namespace games::question::drag_and_drop
