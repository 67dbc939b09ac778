// The walker on a grid table and the pen on its board, run from the start block on the simulated
// clock: allowed and refused moves, loops that read their count afresh, pick-ups, the eight pen
// directions and the board's edge, and blocks an executor cannot run.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "level_fixture.h"

namespace blocks_test {
namespace {

// Runs block programs on freshly built levels and checks where the executor ends, how much
// simulated time it took and what it left behind. A test calls Build and Show, links blocks behind
// the start block with Program, starts the run with PlayActions or the play button, and steps
// frames until isPlaying turns false. The start block and its program outlive a level, so tests
// that go through several cases unlink and destroy their blocks in between. The cell size is used
// to place items and to turn cells into world distances.
constexpr float kCell = ActionTarget::CellSize;

TEST_F(LevelTest, TheWalkerTakesAllowedStepsAndIsRefusedBlockedOrOutsideCellsAtNoCost) {
  struct Case {
    std::vector<Action> program;
    engine::Vector2 cell;
  } cases[] = {
      {{Action::MoveUp}, {0, 0}},                                        // entry 3 is blocked
      {{Action::MoveRight, Action::MoveUp}, {1, 0}},                     // entry 4 is blocked
      {{Action::MoveRight, Action::MoveRight, Action::MoveUp}, {2, 1}},  // entry 5 is free
      {{Action::MoveLeft, Action::MoveDown}, {0, 0}},                    // off the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.cell.x) + "," + ::testing::PrintToString(c.cell.y));
    // The table is read row by row from the bottom, entry = y * 3 + x: cell (0, 1) is entry 3, (1,
    // 1) is entry 4 and (2, 1) is entry 5.
    Build(Executor::Walker, {0, 0, 0, 1, 1, 0, 0, 0, 0}, {1, 1});
    Show();
    ActionTarget* walker = Walker();
    EXPECT_EQ(walker->charPosition, engine::Vector2(0, 0)) << "the start cell is one-based";
    ASSERT_EQ(walker->mapSize, 3);
    std::vector<ActionBlock*> blocks;
    for (Action a : c.program) blocks.push_back(B(a));
    Program(blocks);
    const engine::Vector3 from = At();
    const double t0 = engine::Time::time();
    walker->PlayActions();
    ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
    EXPECT_EQ(walker->charPosition, c.cell);
    EXPECT_NEAR(At().x, from.x + c.cell.x * kCell, 1e-4);
    EXPECT_NEAR(At().y, from.y + c.cell.y * kCell, 1e-4);
    // The allowed moves here go only right or up, so the final cell's coordinates add up to their
    // number: (2, 1) means three moves and 1.5 s, (0, 0) means none.
    const int moves = static_cast<int>(c.cell.x + c.cell.y);
    EXPECT_NEAR(engine::Time::time() - t0, moves * 0.5, 1.5 / 60) << "half a second per allowed move only";
    // The start block serves the next case too, so its plug has to let go of this program before
    // the blocks are destroyed.
    start->maleLink->linkedFemale = nullptr;
    engine::Destroy(stage->gameObject());
    for (ActionBlock* b : blocks) engine::Destroy(b->gameObject());
    host.Step();
  }
}

TEST_F(LevelTest, TenRefusedMovesFinishInTheFrameTheRunStarted) {
  Build(Executor::Walker, {0, 0, 0, 0}, {1, 1});
  Show();
  std::vector<ActionBlock*> blocks;
  // Alternates down and left, both of which lead off the grid from the start cell (0, 0).
  for (int i = 0; i < 10; ++i) blocks.push_back(B(i % 2 ? Action::MoveLeft : Action::MoveDown));
  Program(blocks);
  Walker()->PlayActions();
  // No frame is stepped after PlayActions, so all ten refusals have to be worked through inside
  // that call.
  EXPECT_FALSE(Walker()->isPlaying);
  EXPECT_EQ(Walker()->charPosition, engine::Vector2(0, 0));
}

TEST_F(LevelTest, ALoopReadsItsCountBeforeEveryRepetition) {
  // 36 entries make a 6 by 6 grid, so the longest run here, four moves to the right, stays inside
  // the row.
  Build(Executor::Walker, std::vector<int>(36, 0), {1, 1});
  Show();
  LoopBlock* loop = Loop({0, -4, 0}, 3);
  Chain(loop->innerMaleLink.get(), {B(Action::MoveRight)});
  Program({loop});
  ActionTarget* walker = Walker();
  walker->PlayActions();
  host.StepSeconds(0.75);  // in the second repetition
  // One repetition is one move of half a second, so 0.75 s falls between the start of the second
  // at 0.5 s and its end at 1 s. The press raises the count from 3 to 4.
  LoopButtonOf(loop, games::blocks::LoopButton::LoopButtonType::Plus)->OnMouseDown();
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  EXPECT_EQ(walker->charPosition, engine::Vector2(4, 0)) << "the raised count added a repetition";

  // Lowered below the repetitions done: the loop ends after the current one.
  Build(Executor::Walker, std::vector<int>(36, 0), {1, 1});
  Show();
  // Program is not called again: the loop still hangs on the start block, which the second Build
  // left as it was.
  loop->loopCount = 5;
  walker = Walker();
  walker->PlayActions();
  host.StepSeconds(1.25);  // in the third repetition
  // The third repetition runs from 1 s to 1.5 s. It is finished, and the next look at the count
  // finds 1 with three done, so the walker stops at x = 3.
  loop->loopCount = 1;
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  EXPECT_EQ(walker->charPosition, engine::Vector2(3, 0));
}

TEST_F(LevelTest, AnUnsupportedBlockEndsTheRunCleanlyAndEarlierStepsStay) {
  Build(Executor::Walker, std::vector<int>(9, 0), {1, 1});
  Show();
  // The walker has no diagonal step, so the MoveUp after it is not reached and the walker stays at
  // (1, 0).
  Program({B(Action::MoveRight), B(Action::MoveRightUp), B(Action::MoveUp)});
  ActionTarget* walker = Walker();
  play->OnClick();
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  EXPECT_EQ(walker->charPosition, engine::Vector2(1, 0)) << "the run stopped at the diagonal block";
  EXPECT_TRUE(play->playPressed) << "the button still offers stop";
  // Play again is a stop: the level comes back; the next play runs and stops the same way.
  play->OnClick();
  EXPECT_EQ(Walker()->charPosition, engine::Vector2(0, 0));
  play->OnClick();
  // Asked for again after the reset instead of using the earlier pointer.
  walker = Walker();
  EXPECT_TRUE(walker->isPlaying);
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  EXPECT_EQ(walker->charPosition, engine::Vector2(1, 0));
}

TEST_F(LevelTest, APickableItemIsTakenOnlyByAPickUpBlockAndAnotherByWalkingOverIt) {
  Build(Executor::Walker, std::vector<int>(16, 0), {1, 1});
  // An item made with false is taken by walking over it, one made with true needs a PickUp block.
  // The grid is 4 by 4: the star is at cell (1, 0), the apple at (3, 0) and the spare in the far
  // corner (3, 3).
  PickupTarget* star = Item({kCell, 0, 0}, false);
  PickupTarget* apple = Item({3 * kCell, 0, 0}, true);
  PickupTarget* spare = Item({3 * kCell, 3 * kCell, 0}, false);  // keeps the level from ending
  Show();
  // Over the star and onto the apple, then a step off before picking up: nothing of the apple.
  Program({B(Action::MoveRight), B(Action::MoveRight), B(Action::MoveRight), B(Action::MoveUp), B(Action::PickUp)});
  ActionTarget* walker = Walker();
  walker->PlayActions();
  // A move takes half a second, so at 0.3 s the walker has not yet arrived at the star's cell.
  host.StepSeconds(0.3);
  EXPECT_FALSE(star->gameObject()->activeSelf()) << "walked over, mid-move";
  EXPECT_EQ(stage->pickedUpTargets, 1);
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  // The PickUp block ran at cell (3, 1), one above the apple, so there was nothing for it to take.
  EXPECT_TRUE(apple->gameObject()->activeSelf());
  EXPECT_EQ(stage->pickedUpTargets, 1);

  // The reset brings everything back; this time the PickUp block stands on the apple.
  stage->RestartLevel();
  EXPECT_TRUE(star->gameObject()->activeSelf());
  EXPECT_EQ(stage->pickedUpTargets, 0);
  // Frees the start plug from the first program before the second one is linked to it.
  start->ClearLink();
  Program({B(Action::MoveRight), B(Action::MoveRight), B(Action::MoveRight), B(Action::PickUp)});
  walker = Walker();
  walker->PlayActions();
  ASSERT_TRUE(StepUntil([walker] { return !walker->isPlaying; }));
  EXPECT_FALSE(apple->gameObject()->activeSelf());
  EXPECT_EQ(stage->pickedUpTargets, 2);
  EXPECT_FALSE(stage->stageCompleted());
  (void)spare;
}

TEST_F(LevelTest, ThePenStepsInEightDirectionsAndLaysALinePieceBehindEachStep) {
  struct Case {
    Action action;
    // A straight step covers 1 unit; a diagonal one covers 0.7 on each axis, which is about 0.99
    // in length.
    engine::Vector3 end;
    // A straight piece is placed from the lower or left end of its step, whichever way the pen
    // moved: right gives (0, 0) + (0.8, -0.8), and left gives (-1, 0) + (0.8, -0.8). The diagonal
    // pairs differ slightly in y.
    engine::Vector3 line;
    const char* lineName;
    const char* facingDuringStep;
  } cases[] = {
      {Action::MoveRight, {1, 0, 0}, {0.8f, -0.8f, 0}, "Horizontal", "side"},
      {Action::MoveLeft, {-1, 0, 0}, {-0.2f, -0.8f, 0}, "Horizontal", "side"},
      {Action::MoveUp, {0, 1, 0}, {0.3f, -0.3f, 0}, "Vertical", "back"},
      {Action::MoveDown, {0, -1, 0}, {0.3f, -1.3f, 0}, "Vertical", "front"},
      {Action::MoveRightUp, {0.7f, 0.7f, 0}, {0.67f, -0.42f, 0}, "Diagonal", "side"},
      {Action::MoveRightDown, {0.7f, -0.7f, 0}, {0.67f, -1.12f, 0}, "Diagonal Reverse", "side"},
      {Action::MoveLeftUp, {-0.7f, 0.7f, 0}, {-0.03f, -0.445f, 0}, "Diagonal Reverse", "side"},
      {Action::MoveLeftDown, {-0.7f, -0.7f, 0}, {-0.03f, -1.15f, 0}, "Diagonal", "side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineName);
    Build(Executor::Pen);
    Show();
    ActionBlock* b = B(c.action);
    Program({b});
    ActionTargetDrawer* pen = Pen();
    pen->PlayActions();
    // Five frames in, the half-second step is still running, so the facing is checked during the
    // move and the resting one after it.
    host.Step(5);
    for (const auto& v : pen->spriteVariants) EXPECT_EQ(v.sprite->activeSelf(), v.name == c.facingDuringStep) << v.name;
    ASSERT_TRUE(StepUntil([pen] { return !pen->isPlaying; }));
    EXPECT_NEAR(glm::distance(At(), c.end), 0, 1e-5);
    ASSERT_EQ(stage->drawedLines.size(), 1u);
    engine::GameObject* line = stage->drawedLines[0].get();
    EXPECT_EQ(line->name(), c.lineName);
    EXPECT_NEAR(glm::distance(line->transform()->position(), c.line), 0, 1e-5);
    EXPECT_EQ(line->parent(), board) << "kept under the board";
    for (const auto& v : pen->spriteVariants) EXPECT_EQ(v.sprite->activeSelf(), v.name == std::string("diagonal_front"));
    start->maleLink->linkedFemale = nullptr;
    engine::Destroy(stage->gameObject());
    engine::Destroy(b->gameObject());
    host.Step();
  }
}

TEST_F(LevelTest, APenStepOffTheBoardIsSkippedAndAPickUpBlockStopsTheDrawing) {
  // A step to the right from x = 2.5 would end at 3.5, beyond the board's edge.
  Build(Executor::Pen, {}, {1, 1}, {2.5f, 0, 0});
  Show();
  Program({B(Action::MoveRight), B(Action::MoveUp), B(Action::PickUp), B(Action::MoveUp)});
  ActionTargetDrawer* pen = Pen();
  const double t0 = engine::Time::time();
  pen->PlayActions();
  // Checked before any frame is stepped: the skipped step takes no time, so the pen is already
  // facing the way of the MoveUp.
  for (const auto& v : pen->spriteVariants) EXPECT_EQ(v.sprite->activeSelf(), v.name == std::string("back")) << "no turn for the skipped step";
  ASSERT_TRUE(StepUntil([pen] { return !pen->isPlaying; }));
  EXPECT_NEAR(glm::distance(At(), engine::Vector3(2.5f, 1, 0)), 0, 1e-5);
  EXPECT_EQ(stage->drawedLines.size(), 1u) << "one step drawn; the rest stopped at the PickUp block";
  EXPECT_NEAR(engine::Time::time() - t0, 0.5, 1.5 / 60);
  // The templates were loaded once, for the first line.
  ASSERT_EQ(pen->drawLines.size(), 4u);
  // The only line drawn was a vertical one, yet the horizontal template is there too, so the first
  // line loaded the whole set.
  EXPECT_EQ(pen->drawLines[2]->name(), "Horizontal");
}

}  // namespace
}  // namespace blocks_test
