/*
 * Lets the tests play a level without loading a scene: SetUp makes the canvas, the button and the
 * start block, Build assembles an inactive stage, and Item puts targets on its board. Order
 * matters: Item parents to the board that Build sets, and Show wakes the stage and steps until it
 * has an executor. Program needs just the start block, so it may come before or after Show.
 * Walker, Pen and At read the executor the stage holds at that moment, so ask again after a stop
 * has replaced it.
 */
#pragma once
// A puzzle level built in code: the stage with its "Game Board" (a 6 x 6 board sprite centred on
// the origin, popping in), the executor's template on the board, items, the play/stop button and
// a start block below the board.
#include <memory>
#include <vector>

#include "blocks_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "frameworks/stages/scale_animations.h"
#include "games/blocks/action_target.h"
#include "games/blocks/action_target_drawer.h"
#include "games/blocks/code_org_game_controller.h"

namespace blocks_test {

using games::blocks::ActionTarget;
using games::blocks::ActionTargetDrawer;
using games::blocks::CodeOrgGameController;
using games::blocks::PickupTarget;
using games::blocks::PlayActionsButton;

class LevelTest : public BlocksTest {
 protected:
  enum class Executor { Walker, Pen };

  void SetUp() override {
    BlocksTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::CreateDetached("Canvas", true).release();
    // Attach takes the ownership over, so the raw pointer kept from release() is what the later
    // lines go on using.
    engine::GameObject::Attach(std::unique_ptr<engine::GameObject>(canvas), nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* b = engine::GameObject::CreateDetached("Play", true).release();
    engine::GameObject::Attach(std::unique_ptr<engine::GameObject>(b), canvas);
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>();
    play = b->AddComponent<PlayActionsButton>();
    playSprite = engine::Resources::Load<engine::Sprite>("MiniGames/Blocks/Play");
    stopSprite = engine::Resources::Load<engine::Sprite>("MiniGames/Blocks/Stop");
    play->playButtonSprite = playSprite;
    play->stopButtonSprite = stopSprite;
    // The board reaches from y -3 to 3, so a start block at y -4 lies clear of it.
    start = Start({-4, -4, 0});
  }

  // The stage, not yet shown: items go on the board before Show.
  CodeOrgGameController* Build(Executor executor, std::vector<int> grid = {}, engine::Vector2 startCell = {1, 1},
                               engine::Vector3 executorAt = {0, 0, 0}) {
    engine::GameObject* g = engine::GameObject::Create("Level");
    // The stage stays inactive while it is put together, so it wakes in Show with its fields,
    // template and items all in place.
    g->SetActive(false);
    stage = g->AddComponent<CodeOrgGameController>();
    stage->hasScorePoint = true;
    stage->moveAllowedBlocks = std::move(grid);
    stage->charStartPosition = startCell;
    board = Child(g, "Game Board", {0, 0, 0});
    AddSprite(board, {6, 6});
    board->AddComponent<frameworks::stages::PopupStartAnimation>()->duration = 0.1f;
    engine::GameObject* t = Child(board, executor == Executor::Walker ? "Robot" : "Pen", executorAt);
    std::vector<games::blocks::SpriteVariant> faces;
    for (const char* name : executor == Executor::Walker ? std::vector<const char*>{"Up", "Down", "Left", "Right"}
                                                         : std::vector<const char*>{"front", "back", "side", "diagonal_front"}) {
      engine::GameObject* f = Child(t, name, {0, 0, 0});
      faces.push_back({name, f});
    }
    // The walker gets the character tag and a solid collider, the counterpart of the trigger box
    // that Item makes. The pen gets neither.
    if (executor == Executor::Walker) {
      t->setTag(PickupTarget::CharacterTag);
      t->AddComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
      t->AddComponent<ActionTarget>()->spriteVariants = faces;
    } else {
      t->AddComponent<ActionTargetDrawer>()->spriteVariants = faces;
    }
    return stage;
  }
  PickupTarget* Item(engine::Vector3 at, bool pickable) {
    engine::GameObject* g = Child(board, pickable ? "Apple" : "Star", at);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->setSize({0.6f, 0.6f});
    box->setIsTrigger(true);
    auto* item = g->AddComponent<PickupTarget>();
    item->pickable = pickable;
    return item;
  }
  // Shows the stage as the runner does and waits for its executor.
  void Show() {
    stage->gameObject()->SetActive(true);
    // A failed ASSERT leaves just this method and the test body runs on, so a test that needs the
    // executor fails again further down.
    ASSERT_TRUE(OpenGate(stage));
    ASSERT_TRUE(StepUntil([this] { return stage->actionTarget() != nullptr; }, 120)) << "no executor was spawned";
  }
  // The program: plain blocks behind the start block.
  void Program(const std::vector<ActionBlock*>& blocks) { Chain(start->maleLink.get(), blocks); }
  ActionBlock* B(Action a) { return Block(a, {0, -4, 0}); }

  // Null both when the stage has no executor and when it holds the other kind, as dynamic_cast
  // passes a null pointer through.
  ActionTarget* Walker() const { return dynamic_cast<ActionTarget*>(stage->actionTarget()); }
  ActionTargetDrawer* Pen() const { return dynamic_cast<ActionTargetDrawer*>(stage->actionTarget()); }
  // Needs an executor on the stage: unlike the two casts above, it dereferences the pointer at
  // once.
  engine::Vector3 At() const { return stage->actionTarget()->Transform()->position(); }

  PlayActionsButton* play = nullptr;
  engine::Ref<engine::Sprite> playSprite, stopSprite;
  games::blocks::StartBlock* start = nullptr;
  CodeOrgGameController* stage = nullptr;
  engine::GameObject* board = nullptr;
};

}  // namespace blocks_test
