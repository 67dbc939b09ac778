/*
 * Draws the spot positions of every level before the levels are built. Randomize has GetLevels
 * work out the grid steps, then replaces each level's MoveSequence with distinct, slightly shifted
 * grid cells. The order of drawing becomes the order of tapping.
 */
#include "games/scene/sequence_move/sequence_move_random.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::scene::sequence_move {

KL_REGISTER(SequenceMoveRandom)

std::vector<SequenceMoveConstructorScript>* SequenceMoveRandom::GetLevels() {
  // A grid of one column or row has no step: its spots share the start corner's line.
  _widthStepRandom = WidthBlocks > 1 ? (std::fabs(StartCorner.X()) + std::fabs(EndCorner.X())) / static_cast<float>(WidthBlocks - 1) : 0.f;
  // Adding the absolute values gives the span when the corners lie on opposite sides of zero. By
  // default that is (3.2 + 0.7) / 3 = 1.3 between rows.
  _heightStepRandom = HeightBlocks > 1 ? (std::fabs(StartCorner.Y()) + std::fabs(EndCorner.Y())) / static_cast<float>(HeightBlocks - 1) : 0.f;
  return _levels;
}

void SequenceMoveRandom::Randomize() {
  std::vector<SequenceMoveConstructorScript>* levels = GetLevels();
  if (!levels) return;
  // With the defaults level 0 gets 4 spots and level 2 gets 8; level 9 asks for 22 and is cut to
  // the 20 cells.
  for (size_t l = 0; l < levels->size(); ++l)
    (*levels)[l].MoveSequence = GetNewLevel(static_cast<int>(l), StartDifficulty + DifficultyStep * static_cast<int>(l));
}

std::vector<frameworks::utility::Position2D> SequenceMoveRandom::GetNewLevel(int level, int difficulty) {
  const int cells = std::max(0, WidthBlocks) * std::max(0, HeightBlocks);
  int wanted = difficulty + 1;
  if (wanted > cells) {
    // More spots than cells could never be drawn: the level gets one spot per cell.
    engine::Log::Warning("SequenceMoveRandom: level " + std::to_string(level) + " asks for " + std::to_string(wanted) +
                         " spots, the grid has " + std::to_string(cells));
    wanted = cells;
  }
  std::vector<frameworks::utility::Position2D> spots;
  std::vector<bool> used(static_cast<size_t>(cells), false);
  // Cells already used are drawn again. The loop can end only because wanted never exceeds the
  // number of cells.
  while (static_cast<int>(spots.size()) < wanted) {
    const int c = engine::Random::Range(0, WidthBlocks);
    const int r = engine::Random::Range(0, HeightBlocks);
    const float jx = engine::Random::Range(-RandomPosition2D.X(), RandomPosition2D.X());
    const float jy = engine::Random::Range(-RandomPosition2D.Y(), RandomPosition2D.Y());
    const auto cell = static_cast<size_t>(r * WidthBlocks + c);
    if (used[cell]) continue;
    used[cell] = true;
    // Column 3, row 2 gives (2.325, -0.6) by default, before the jitter of up to 0.12 and 0.1.
    spots.emplace_back(StartCorner.X() + _widthStepRandom * static_cast<float>(c) + jx, StartCorner.Y() + _heightStepRandom * static_cast<float>(r) + jy);
  }
  return spots;
}

}  // namespace games::scene::sequence_move
