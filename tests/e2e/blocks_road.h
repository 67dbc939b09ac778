/*
 * Plays six levels through a borrowed RoadFixture and checks both the program on the board and the
 * statistic the run posts. PlayToItsEnd takes the levels in order: Append builds the program block
 * by block through DropOn and DragWorld, ExpectProgram reads the chain back, and PressPlay runs
 * it. A level with a score point must then complete by itself, while one without is ended by
 * PressContinue. Blocks are reached through the current stage and StartBlock::Instance(), so a
 * level must be ready before it is built.
 */
#pragma once
// The block-programming lesson from the launcher: each level's program is built by dragging
// blocks out of the palette onto the end of the chain (or into a loop), played with the green
// button, and the level ends; the drawing levels are left with the Continue button.
#include <string>
#include <vector>

#include "frameworks/stages/mini_game_stage_buttons.h"
#include "games/blocks/action_target_drawer.h"
#include "games/blocks/block_links.h"
#include "games/blocks/code_org_game_controller.h"
#include "games/blocks/loop_block.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kBlocksLessonId = 161;

class BlocksRoad {
 public:
  using Action = games::blocks::ActionBlock::Action;
  explicit BlocksRoad(RoadFixture& road) : f(road) {}

  // One block of a program to build: a plain block, or a loop with its inner blocks and count.
  struct Step {
    Action action;
    // Only a Loop step uses inner and count; Append returns before reading them for other actions.
    // The count must not be below the one a new loop starts with, since Append presses only Plus.
    std::vector<Action> inner = {};
    int count = 2;
  };

  void PlayToItsEnd(int player) {
    // Rows may exist from earlier play, so the checks at the end compare with this count: with 2
    // rows before, the run must leave exactly 3.
    const size_t before = f.backend->Statistics(player).size();
    f.OpenMathLesson(kBlocksLessonId, kBootstrap);
    f.CheckShellAndPressIntro();
    const auto& stages = RoadFixture::Controller()->miniGameStages();
    ASSERT_EQ(stages.size(), 6u);
    // One program per level, in stage order. The third is one move in a loop with count 3, the
    // same moves as the first level's three blocks; the last two repeat a pair three times, which
    // gives the six lines expected below.
    const std::vector<std::vector<Step>> programs = {
        {{Action::MoveRight}, {Action::MoveRight}, {Action::MoveRight}},
        {{Action::MoveRight}, {Action::MoveRight}, {Action::MoveUp}, {Action::MoveUp}},
        {{Action::Loop, {Action::MoveRight}, 3}},
        {{Action::MoveUp}, {Action::MoveRight}, {Action::MoveRight}, {Action::MoveDown}, {Action::PickUp}},
        {{Action::Loop, {Action::MoveRight, Action::MoveUp}, 3}},
        {{Action::Loop, {Action::MoveRightUp, Action::MoveRightDown}, 3}},
    };
    for (size_t i = 0; i < programs.size(); ++i) {
      SCOPED_TRACE("level " + std::to_string(i + 1));
      ASSERT_TRUE(f.WaitForStage(i));
      auto* stage = dynamic_cast<games::blocks::CodeOrgGameController*>(stages[i].get());
      ASSERT_NE(stage, nullptr);
      ASSERT_TRUE(f.PumpUntil([stage] { return stage->actionTarget() != nullptr; }, 300)) << "no character came";
      f.Frames(2);
      f.Page("level_" + std::to_string(i + 1));
      // Done once, before any block is appended, so ExpectProgram also proves that the stray block
      // did not join the chain.
      if (i == 0) DropOutsideTheProgram(stage);
      for (const Step& s : programs[i]) Append(stage, s);
      ExpectProgram(programs[i]);
      f.Page("level_" + std::to_string(i + 1) + "_built");
      PressPlay();
      f.Frames(50);  // half-way through a move
      if (stage->hasScorePoint) {
        f.Page("level_" + std::to_string(i + 1) + "_running");
        ASSERT_TRUE(f.PumpUntil([stage] { return stage->stageCompleted(); }, 1200)) << "the program did not win the level";
        EXPECT_TRUE(stage->stageResult());
      } else {
        auto* pen = dynamic_cast<games::blocks::ActionTargetDrawer*>(stage->actionTarget());
        ASSERT_NE(pen, nullptr);
        // A drawing level does not complete by itself, so the pen going idle is the sign that the
        // program has run; only then are the lines counted.
        ASSERT_TRUE(f.PumpUntil([pen] { return !pen->isPlaying; }, 1200)) << "the drawing never ended";
        EXPECT_EQ(stage->drawedLines.size(), 6u) << "three times two strokes";
        f.Frames(2);
        f.Page("level_" + std::to_string(i + 1) + "_drawn");
        PressContinue();
        ASSERT_TRUE(f.PumpUntil([stage] { return stage->stageCompleted(); }, 120));
      }
    }
    auto* controller = RoadFixture::Controller();
    ASSERT_TRUE(f.PumpUntil([controller] { return controller->runFinished(); }, 900)) << "the run never reached the outro";
    f.Frames(60);
    f.Page("outro");
    auto rows = f.RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the lesson posts its statistic once at its end";
    EXPECT_EQ(rows.back().exerciseId, kBlocksLessonId);
    EXPECT_EQ(rows.back().score, 4) << "a point per walking level";
    f.ExitToTheLauncher();
    // The extra frames after leaving give a second post time to arrive before the rows are counted
    // again.
    f.Frames(30);
    EXPECT_EQ(f.backend->Statistics(player).size(), before + 1) << "the run was posted twice";
  }

 private:
  using Block = games::blocks::ActionBlock;

  // Takes only direct children of the palette, so a block nested in another one is passed over.
  // Returns null when there is no palette or no such piece, which the callers assert on. Each drop
  // searches again, as the piece found before has been dragged away.
  static Block* PalettePiece(games::blocks::CodeOrgGameController* stage, Action kind) {
    engine::GameObject* palette = stage->gameObject()->FindChild("Palette");
    if (!palette) return nullptr;
    for (Block* b : palette->GetComponentsInChildren<Block>())
      if (b->isMainPiece() && b->blockAction == kind && b->gameObject()->parent() == palette) return b;
    return nullptr;
  }
  // Where a block is pressed: a loop by its header, a plain block in its middle.
  static engine::Vector3 Grip(Block* b) {
    if (auto* loop = dynamic_cast<games::blocks::LoopBlock*>(b))
      if (loop->beginSprite) return loop->beginSprite->transform()->position();
    return b->transform()->position();
  }
  // A press, a slow drag, a short hold where the finger stops, and the lift.
  void DragWorld(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector2 a = kl::test::ScreenPointOf(from), b = kl::test::ScreenPointOf(to);
    engine::InputFeed::SetPointerPosition(a);
    f.Frame();
    engine::InputFeed::SetPointerButton(0, true);
    f.Frame();
    const int steps = 16;
    for (int k = 1; k <= steps; ++k) {
      // t ends at exactly 1, so the pointer stops on b: a drag from x 100 to 420 moves 20 a step.
      const float t = static_cast<float>(k) / steps;
      engine::InputFeed::SetPointerPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      f.Frame();
    }
    f.Frames(3);
    engine::InputFeed::SetPointerButton(0, false);
    f.Frames(3);
  }
  // Drags a palette piece so that its socket lands on `plug`.
  void DropOn(games::blocks::CodeOrgGameController* stage, Action kind, games::blocks::LinkMale* plug) {
    Block* piece = PalettePiece(stage, kind);
    ASSERT_NE(piece, nullptr) << "no palette piece of kind " << static_cast<int>(kind);
    ASSERT_NE(plug, nullptr);
    const engine::Vector3 grip = Grip(piece);
    const engine::Vector3 socketToBlock = piece->transform()->position() - piece->linkFemale->position();
    // The piece is expected to follow the pointer at a fixed offset, so the pointer goes where the
    // grip will be once the socket meets the plug. The sum reduces to plug + grip - socket: with
    // the grip at x 5, the socket at 3 and the plug at 10, the target is 12, a move of 7 that
    // takes the socket from 3 to 10.
    const engine::Vector3 target = plug->position() + socketToBlock + (grip - piece->transform()->position());
    engine::Ref<games::blocks::LinkMale> held(plug);
    DragWorld(grip, target);
    ASSERT_TRUE(held && held->linkedFemale) << "a block of kind " << static_cast<int>(kind) << " did not snap on";
  }
  void Append(games::blocks::CodeOrgGameController* stage, const Step& s) {
    games::blocks::StartBlock* start = games::blocks::StartBlock::Instance().get();
    ASSERT_NE(start, nullptr);
    // An empty program begins at the start block's own plug; otherwise the next block goes on the
    // plug of the last one.
    games::blocks::LinkMale* end = start->hasActionBlocks() ? start->firstBlock()->lastBlock()->linkMale.get() : start->maleLink.get();
    DropOn(stage, s.action, end);
    if (s.action != Action::Loop) return;
    auto* loop = dynamic_cast<games::blocks::LoopBlock*>(start->firstBlock()->lastBlock());
    ASSERT_NE(loop, nullptr);
    for (Action a : s.inner) {
      // Looked up for each inner block, because the free plug moves from the loop's own inner link
      // to the last inner block as blocks are added.
      games::blocks::LinkMale* plug =
          loop->hasInnerBlocks() ? loop->firstInnerBlock()->lastBlock()->linkMale.get() : loop->innerMaleLink.get();
      DropOn(stage, a, plug);
      f.Frames(2);  // the frame stretches round the new block
    }
    for (auto* b : loop->GetComponentsInChildren<games::blocks::LoopButton>())
      if (b->buttonType == games::blocks::LoopButton::LoopButtonType::Plus)
        while (loop->loopCount < s.count) f.TapWorld(b->gameObject());
    EXPECT_EQ(loop->loopCount, s.count);
  }
  static void ExpectProgram(const std::vector<Step>& program) {
    games::blocks::StartBlock* start = games::blocks::StartBlock::Instance().get();
    ASSERT_TRUE(start && start->hasActionBlocks());
    size_t i = 0;
    for (Block& b : start->firstBlock()->GetEnumerator()) {
      // Checked before program[i] is read, so a surplus block stops here instead of indexing past
      // the end.
      ASSERT_LT(i, program.size()) << "more blocks than were dropped";
      EXPECT_EQ(b.blockAction, program[i].action) << "block " << i;
      if (auto* loop = dynamic_cast<games::blocks::LoopBlock*>(&b)) {
        std::vector<Action> inner;
        if (loop->hasInnerBlocks())
          for (Block& x : loop->firstInnerBlock()->GetEnumerator()) inner.push_back(x.blockAction);
        EXPECT_EQ(inner, program[i].inner);
      }
      ++i;
    }
    EXPECT_EQ(i, program.size());
  }
  // A block let go over the board shrinks away and is gone.
  void DropOutsideTheProgram(games::blocks::CodeOrgGameController* stage) {
    Block* piece = PalettePiece(stage, Action::MoveUp);
    ASSERT_NE(piece, nullptr);
    // The Ref turns false when the block is destroyed, which is what the wait below looks for.
    engine::Ref<Block> dragged(piece);
    DragWorld(piece->transform()->position(), stage->gameBoard->position());
    ASSERT_NE(PalettePiece(stage, Action::MoveUp), nullptr) << "the palette ran out";
    ASSERT_TRUE(f.PumpUntil([&dragged] { return !dragged; }, 60)) << "a block dropped off the program stayed";
  }
  void PressPlay() {
    auto* play = games::blocks::PlayActionsButton::Current().get();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->button && play->button->interactable());
    f.Tap(play->gameObject());
    EXPECT_TRUE(play->playPressed) << "the button offers stop while the program runs";
  }
  void PressContinue() {
    auto* next = frameworks::stages::MiniGameContinueButton::Instance().get();
    ASSERT_NE(next, nullptr);
    auto* button = next->GetComponent<engine::Button>();
    // The button object can exist while hidden or disabled, so the tap waits until it can take
    // effect.
    ASSERT_TRUE(f.PumpUntil([next, button] { return next->gameObject()->activeInHierarchy() && button->interactable(); }, 120));
    f.Tap(next->gameObject());
  }

  // Borrowed: the fixture must outlive this object.
  RoadFixture& f;
};

}  // namespace e2e
