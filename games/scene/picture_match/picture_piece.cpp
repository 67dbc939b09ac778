/*
 * Shows one picture at a time from a tile's list and steps to the next on each mouse press until
 * the tile is finished. Each step reports to the controller, so the press that completes the
 * puzzle is noticed at once.
 */
#include "games/scene/picture_match/picture_piece.h"

#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/picture_match/picture_match_game_controller.h"

namespace games::scene::picture_match {

KL_REGISTER(PicturePiece)

void PicturePiece::Start() {
  auto* r = GetComponent<engine::SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<engine::SpriteRenderer>();
  r->sortingLayerName = "Interactive Shapes";
  // Starting at -1 makes the first step land on picture 0. Both resets come before that step
  // because it already runs the solved check, which may lock the tiles.
  currentSpriteIndex = -1;
  finished = false;
  NextSpriteObject();
  if (!GetComponent<engine::BoxCollider2D>()) gameObject()->AddComponent<engine::BoxCollider2D>();
}

void PicturePiece::NextSpriteObject() {
  if (_sprites.empty()) return;
  // Wraps round: with three pictures, index 2 is followed by 0.
  currentSpriteIndex = (currentSpriteIndex + 1) % static_cast<int>(_sprites.size());
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = _sprites[static_cast<size_t>(currentSpriteIndex)].GetSprite();
  if (auto* game = PictureMatchGameController::Instance.get()) game->CheckCurrentGame();
}

int PicturePiece::GetPieceId() const {
  // With no valid picture, as with an empty list, the id is -1.
  if (currentSpriteIndex < 0 || currentSpriteIndex >= static_cast<int>(_sprites.size())) return -1;
  return _sprites[static_cast<size_t>(currentSpriteIndex)].GetId();
}

void PicturePiece::OnMouseDown() {
  if (!finished) NextSpriteObject();
}

}  // namespace games::scene::picture_match
