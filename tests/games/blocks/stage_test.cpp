// The puzzle's stage: the executor comes after the start animation, play and stop, the level's
// reset, and the win on the last item, a second after it, with the button locked meanwhile.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "level_fixture.h"

namespace blocks_test {
namespace {

TEST_F(LevelTest, TheExecutorComesAfterTheStartAnimationAndPlayBeforeThatStartsNothing) {
  Build(Executor::Walker, std::vector<int>(9, 0));
  stage->gameObject()->SetActive(true);
  EXPECT_FALSE(board->FindChild("Robot")->activeSelf()) << "the template is put away";
  Program({B(Action::MoveRight)});
  // Pressed while there is no executor yet. The isPlaying check further down shows that the early
  // press is not kept and carried out once the walker appears.
  stage->PlayActions();
  stage->BeginStartAnimation();
  EXPECT_EQ(stage->actionTarget(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return stage->actionTarget() != nullptr; }, 60));
  EXPECT_FALSE(Walker()->isPlaying);
  EXPECT_EQ(Walker()->gameObject()->parent(), board);
  EXPECT_TRUE(Walker()->gameObject()->activeSelf());
}

TEST_F(LevelTest, TheLastOfThreeItemsWinsTheLevelOnceASecondLaterWithTheButtonLocked) {
  Build(Executor::Walker, std::vector<int>(16, 0));
  // The items lie one, two and three cells to the right of the walker, so each of the three moves
  // collects one. They are not pickable, and moving onto them is enough.
  for (int i = 1; i <= 3; ++i) Item({i * ActionTarget::CellSize, 0, 0}, false);
  Show();
  Program({B(Action::MoveRight), B(Action::MoveRight), B(Action::MoveRight)});
  play->OnClick();
  EXPECT_EQ(play->imageComponent->sprite.get(), stopSprite.get());
  ASSERT_TRUE(StepUntil([this] { return stage->pickedUpTargets == 3; }));
  EXPECT_FALSE(play->button->interactable());
  // The clock is read in the frame the third item is counted, so the difference below is the delay
  // of the win alone, give or take two frames of 1/60 second.
  const double at = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(StepUntil([this] { return stage->stageCompleted(); }, 200));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - at, 1.0, 2.0 / 60);
  EXPECT_TRUE(stage->stageResult());
}

TEST_F(LevelTest, StopMidMovePutsEverythingBackAndTheOldRunDoesNothingMore) {
  Build(Executor::Walker, std::vector<int>(16, 0), {1, 1}, {-1, -1, 0});
  PickupTarget* first = Item({-1 + ActionTarget::CellSize, -1, 0}, false);
  Item({-1 + 3 * ActionTarget::CellSize, -1, 0}, false);
  // This item lies straight above the start, off the program's path to the right, so the run can
  // collect two of the three at most and cannot win the level.
  Item({-1, -1 + 3 * ActionTarget::CellSize, 0}, false);
  Show();
  Program({B(Action::MoveRight), B(Action::MoveRight), B(Action::MoveRight)});
  play->OnClick();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
  // stop.
  engine::Ref<ActionTarget> old(Walker());
  // Long enough to reach the first item, one cell away, and too short for the second, three cells
  // away.
  host.StepSeconds(0.75);
  EXPECT_EQ(stage->pickedUpTargets, 1);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  play->OnClick();  // the second press is a stop
  EXPECT_FALSE(play->playPressed);
  EXPECT_EQ(play->imageComponent->sprite.get(), playSprite.get());
  EXPECT_EQ(stage->pickedUpTargets, 0);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // The count and the item are back right after the press, but the old walker is checked after a
  // frame, when its destruction has been carried out.
  host.Step();
  EXPECT_FALSE(old) << "the old walker is gone with its run";
  ASSERT_NE(Walker(), nullptr);
  EXPECT_NEAR(At().x, -1, 1e-5);
  EXPECT_FALSE(Walker()->isPlaying);
  // Moves left over from the stopped run would show up here as a changed x or a new pickup.
  host.StepSeconds(2);
  EXPECT_NEAR(At().x, -1, 1e-5);
  EXPECT_EQ(stage->pickedUpTargets, 0);
  EXPECT_TRUE(start->hasActionBlocks()) << "the child's blocks stay";
}

TEST_F(LevelTest, StopInADrawingLevelRemovesEveryLineAndADrawingLevelNeverWinsByItself) {
  Build(Executor::Pen);
  Show();
  LoopBlock* loop = Loop({0, -4, 0}, 4);
  Chain(loop->innerMaleLink.get(), {B(Action::MoveRight), B(Action::MoveUp), B(Action::MoveLeft), B(Action::MoveDown)});
  Program({loop});
  play->OnClick();
  ActionTargetDrawer* pen = Pen();
  ASSERT_TRUE(StepUntil([pen] { return !pen->isPlaying; }, 1200));
  ASSERT_EQ(stage->drawedLines.size(), 16u) << "the square's edges four times over";
  EXPECT_NEAR(glm::distance(stage->drawedLines[0]->transform()->position(), stage->drawedLines[4]->transform()->position()), 0, 1e-4);
  // Copied because the stage empties its own list on stop; the copies still tell whether the line
  // objects themselves are gone.
  std::vector<engine::Ref<engine::GameObject>> lines = stage->drawedLines;
  host.StepSeconds(2);
  EXPECT_FALSE(stage->stageCompleted());
  play->OnClick();
  host.Step();
  EXPECT_TRUE(stage->drawedLines.empty());
  for (auto& l : lines) EXPECT_FALSE(l);
  stage->RestartLevel();  // nothing left to remove
  EXPECT_TRUE(stage->drawedLines.empty());
}

}  // namespace
}  // namespace blocks_test
