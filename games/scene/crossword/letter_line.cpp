/*
 * Runs each frame after the updates: gathers the children not being destroyed, compares them in
 * order with the tiles laid out last time, and repositions them just when that list differs. A
 * frame with an unchanged list therefore writes no position.
 */
#include "games/scene/crossword/letter_line.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace games::scene::crossword {

KL_REGISTER(LetterLine)

void LetterLine::LateUpdate() {
  std::vector<engine::GameObject*> tiles;
  for (const auto& child : gameObject()->children())
    if (!child->IsDestroyed() && !child->pendingDestroy()) tiles.push_back(child.get());
  bool same = tiles.size() == laidOut_.size();
  for (size_t i = 0; same && i < tiles.size(); ++i) same = laidOut_[i].get() == tiles[i];
  if (same) return;
  laidOut_.assign(tiles.begin(), tiles.end());
  // Three tiles at spacing 1 give middle 1 and x of -1, 0 and 1; two tiles give -0.5 and 0.5.
  const float middle = (static_cast<float>(tiles.size()) - 1) / 2;
  for (size_t i = 0; i < tiles.size(); ++i)
    tiles[i]->transform()->setLocalPosition(engine::Vector3((static_cast<float>(i) - middle) * spacing, 0, 0));
}

void LetterLine::Reflect(engine::Reflector<LetterLine>& r) { r.Field("spacing", &LetterLine::spacing); }

}  // namespace games::scene::crossword
