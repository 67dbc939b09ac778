/*
 * Lights one picture's backdrop while the pointer is over it and hands a press to the question's
 * game, which is looked up anew through the question link at each message.
 */
#include "games/question/find_pair/select_image.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "games/question/find_pair/find_pair.h"
#include "games/question/game_constructor.h"
#include "games/question/question.h"

namespace games::question::find_pair {

KL_REGISTER(SelectImage)

FindPair* SelectImage::GameMainScript() const {
  Question* q = question.get();
  return q ? &q->findPair : nullptr;
}

void SelectImage::StartFunc() {
  // The renderer is fetched once, so CurImg has to be set before this runs; without it hovering
  // changes nothing.
  if (CurImg && CurImg->BackFon) _backFon = CurImg->BackFon->gameObject()->GetComponent<engine::SpriteRenderer>();
  _color1 = {1, 1, 1, 0.2f};
  _color2 = {1, 1, 1, 0.8f};
}

void SelectImage::OnMouseOver() {
  // A green backdrop keeps its colour under the pointer, and OnMouseExit spares it too.
  if (_backFon && _backFon->color != Green && _backFon->color != _color2) _backFon->color = _color2;
  FindPair* game = GameMainScript();
  if (engine::Input::GetMouseButtonDown(0) && game && CurImg &&
      (!game->gameConstructor || game->gameConstructor->TakesAnswers())) {
    game->ChildButton(*CurImg);
    game->CheckTransaction(*CurImg);
  }
}

void SelectImage::OnMouseExit() {
  if (_backFon && _backFon->color != Green && _backFon->color != _color1) _backFon->color = _color1;
}

}  // namespace games::question::find_pair
