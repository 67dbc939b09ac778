// Sequence moves: the randomiser's spot counts and grid as a table (capped at the grid's cells),
// and the lesson played: spots out of order and taps mid-jump do nothing, a jump to the left
// mirrors the frog, both levels score and post once, and a repeat lays the spots out anew.
#include <set>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/sequence_move/player_script.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"
#include "games/scene/sequence_move/sequence_move_random.h"
#include "games/scene/sequence_move/target_spot.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::sequence_move::PlayerScript;
using games::scene::sequence_move::SequenceMoveConstructorScript;
using games::scene::sequence_move::SequenceMoveGameController;
using games::scene::sequence_move::SequenceMoveRandom;
using games::scene::sequence_move::TargetSpot;

// Randomize fills the vector behind _levels, so no scene is needed. The seed is set first to make
// the random layout repeatable.
TEST(SequenceMoveRandomTest, SpotsGrowByTwoPerLevelOnePerCellCappedAtTheGrid) {
  engine::Random::InitState(7);
  std::vector<SequenceMoveConstructorScript> levels(10);
  SequenceMoveRandom random;
  random._levels = &levels;
  engine::LogCapture log;
  random.Randomize();
  EXPECT_FLOAT_EQ(random._widthStepRandom, 2.175f);
  EXPECT_FLOAT_EQ(random._heightStepRandom, 1.3f);
  // Level l asks for 4 + 2 * l spots: l = 8 gives 20, which just fits, while l = 9 asks for 22 and
  // gets 20.
  const size_t counts[] = {4, 6, 8, 10, 12, 14, 16, 18, 20, 20};
  for (size_t l = 0; l < levels.size(); ++l) {
    SCOPED_TRACE("level " + std::to_string(l));
    ASSERT_EQ(levels[l].MoveSequence.size(), counts[l]);
    std::set<std::pair<int, int>> cells;
    for (const auto& p : levels[l].MoveSequence) {
      // Undoes the layout: take off the grid's corner, divide by the step and round. The random
      // shift inside a cell (up to 0.12 and 0.1) is far below half a step, so rounding finds the
      // cell: x = -1.95 gives 2.25 / 2.175 = 1.03, column 1, centred at -2.025.
      const float cx = (p.X() + 4.2f) / 2.175f, cy = (p.Y() + 3.2f) / 1.3f;
      const int c = static_cast<int>(std::lround(cx)), r = static_cast<int>(std::lround(cy));
      EXPECT_NEAR(p.X(), -4.2f + 2.175f * static_cast<float>(c), 0.12f + 1e-4f);
      EXPECT_NEAR(p.Y(), -3.2f + 1.3f * static_cast<float>(r), 0.1f + 1e-4f);
      EXPECT_TRUE(cells.insert({c, r}).second) << "two spots in one cell";
    }
  }
  EXPECT_TRUE(log.ContainsSubstring("asks for 22 spots, the grid has 20")) << "the tenth level is capped, not endless";

  // One column of three rows has 3 cells, fewer than the 4 spots the first level asks for, so the
  // cap already applies there.
  SequenceMoveRandom narrow;
  narrow.WidthBlocks = 1;
  narrow.HeightBlocks = 3;
  std::vector<SequenceMoveConstructorScript> one(1);
  narrow._levels = &one;
  narrow.Randomize();
  EXPECT_FLOAT_EQ(narrow._widthStepRandom, 0.f) << "one column: no division by zero";
  EXPECT_EQ(one[0].MoveSequence.size(), 3u);
}

class SequenceMoves : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    SignIn("frog_kid");
    Open("Sequence Moves Lesson");
    game = SequenceMoveGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    TapUi(engine::GameObject::Find("Sequence Moves/Intro Canvas/Intro Panel/Start Button"));
    Seconds(1.2);  // the level grows in
  }
  // Searches the level being played, so the same index finds another object once currentLevel
  // moves on. Null when no spot has that ID, so ask only for indices below the size of the level's
  // MoveSequence.
  TargetSpot* Spot(int i) {
    for (auto* s : game->GetCurrentLevel()->levelObject->GetComponentsInChildren<TargetSpot>())
      if (s->ID == i) return s;
    return nullptr;
  }
  SequenceMoveGameController* game = nullptr;
};

TEST_F(SequenceMoves, SpotsInOrderWinBothLevelsAndPostOnce) {
  ASSERT_EQ(game->currentLevel, 0);
  SequenceMoveConstructorScript* level = game->GetCurrentLevel();
  ASSERT_EQ(level->MoveSequence.size(), 4u);
  PlayerScript* frog = level->character.get();
  ASSERT_NE(frog, nullptr);
  Tap(Spot(1)->gameObject());
  EXPECT_FALSE(frog->isMoving) << "spot 2 before spot 1 does nothing";
  Tap(Spot(0)->gameObject());
  EXPECT_TRUE(frog->isMoving);
  // The layout is random, so the expected mirroring is worked out from it; a spot at the frog's
  // own x counts as left.
  const bool left = Spot(0)->transform()->localPosition().x <= frog->startPos.x;
  EXPECT_EQ(frog->GetComponent<engine::SpriteRenderer>()->flipX, left);
  Seconds(0.5);
  const engine::Vector3 mid = frog->transform()->localPosition();
  // Halfway along the straight path. Taking its height off the frog's leaves only the arc,
  // whatever the height difference between start and target.
  const engine::Vector3 line = (frog->startPos + frog->targetPos) * 0.5f;
  EXPECT_NEAR(mid.y - line.y, frog->JumpHeight, 0.1f) << "the arc peaks mid-jump";
  Tap(Spot(1)->gameObject());  // mid-air: ignored
  Seconds(0.6);
  EXPECT_FALSE(frog->isMoving);
  EXPECT_FALSE(frog->GetComponent<engine::SpriteRenderer>()->flipX) << "unmirrored on landing";
  EXPECT_EQ(level->CurrentTarget, 1);

  for (int l = 0; l < 2; ++l) {
    SCOPED_TRACE("level " + std::to_string(l + 1));
    ASSERT_EQ(game->currentLevel, l);
    level = game->GetCurrentLevel();
    // The first level goes on from index 1, as the frog has already jumped to spot 0 above.
    for (int i = level->CurrentTarget; i < static_cast<int>(level->MoveSequence.size()); ++i) {
      Tap(Spot(i)->gameObject());
      // Longer than one jump, because a tap made while the frog is in the air is lost.
      Seconds(1.1);
    }
    Seconds(0.5 + 1.1 + 1.0 + 1.5 + 1.3);  // the end jump, the wait, the shrink, the next level's growth
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_TRUE(game->RepeatParent->activeSelf());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2) << "a point per level";

  // A copy, not a reference, since RepeatGame lays out the same member again.
  const auto before = game->SequenceMoveGames[0].MoveSequence;
  game->RepeatGame();
  Seconds(1.5);
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_FALSE(game->RepeatParent->activeSelf());
  bool moved = false;
  // One changed x is enough. Both layouts have the same length, as the number of spots follows
  // from the level's index.
  for (size_t i = 0; i < before.size(); ++i)
    moved = moved || before[i].X() != game->SequenceMoveGames[0].MoveSequence[i].X();
  EXPECT_TRUE(moved) << "a repeat lays the spots out anew";
}

}  // namespace
}  // namespace scene_test
