/*
 * Builds one tile per picture, hands each the whole picture list in a fresh order, and compares
 * the id shown by tile i with CorrectMatches[i]. SetupShapes has to run first: with no tiles the
 * puzzle counts as unsolved.
 */
#include "games/scene/picture_match/picture_match_game.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "games/scene/picture_match/picture_match_game_controller.h"

namespace games::scene::picture_match {

void PictureMatchGame::ShufflePieces() {
  // Swaps the last open slot with a random one at or below it, then shrinks the range. With four
  // pieces, slot 3 trades with one of 0 to 3, then slot 2 with one of 0 to 2.
  for (size_t n = _pieces.size(); n >= 2; --n) std::swap(_pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)))], _pieces[n - 1]);
}

void PictureMatchGame::SetupShapes(PictureMatchGameController* controller) {
  tiles.clear();
  engine::GameObject* parent = engine::GameObject::Attach(engine::GameObject::CreateDetached("Shapes Parent"), nullptr);
  _piecesParentObject = parent;
  const auto& positions = controller->GetPositions();
  for (size_t i = 0; i < _pieces.size(); ++i) {
    engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached("Piece " + std::to_string(i)), nullptr);
    ShufflePieces();
    auto* piece = g->AddComponent<PicturePiece>();
    piece->AddSpriteObjects(_pieces);
    tiles.emplace_back(piece);
    // Tiles without a position of their own stand at the origin.
    const frameworks::utility::Position2D p = i < positions.size() ? positions[i] : frameworks::utility::Position2D{};
    g->transform()->setPosition({p.X(), p.Y(), 0});
    // Parented after being placed, with the world position kept.
    g->SetParent(parent, true);
  }
}

bool PictureMatchGame::CheckTaskComplete() {
  if (tiles.empty()) return false;
  for (size_t i = 0; i < tiles.size(); ++i) {
    // A destroyed tile or a missing id also fails: four tiles with three ids can never be solved.
    if (!tiles[i] || i >= CorrectMatches.size() || tiles[i]->GetPieceId() != CorrectMatches[i]) return false;
  }
  // Reached only when all tiles match, so a partly solved puzzle locks none of them.
  for (const auto& t : tiles) t->Finished();
  return true;
}

void PictureMatchGame::Reflect(engine::Reflector<PictureMatchGame>& r) {
  r.Field("_pieces", &PictureMatchGame::_pieces)
      .Field("CorrectMatches", &PictureMatchGame::CorrectMatches)
      .Field("_mixWithOthers", &PictureMatchGame::_mixWithOthers);
}

}  // namespace games::scene::picture_match
