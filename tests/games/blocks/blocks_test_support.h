#pragma once
// Block programs built in code on a headless host with the real content folder: blocks whose
// socket and plug sit one block width apart, loops with the frame parts the lesson uses, a start
// block, a program area, the mini-game camera and a stage that takes input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "frameworks/stages/mini_game_camera.h"
#include "frameworks/stages/mini_game_stage.h"
#include "games/blocks/action_block.h"
#include "games/blocks/block_links.h"
#include "games/blocks/block_palette.h"
#include "games/blocks/loop_block.h"

namespace blocks_test {

using games::blocks::ActionBlock;
using games::blocks::LinkFemale;
using games::blocks::LinkMale;
using games::blocks::LoopBlock;
using Action = ActionBlock::Action;

class BlocksTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::setTimeScale(1); }

  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.Step();
    }
    return done();
  }

  static engine::Ref<engine::Sprite> BlockSprite() { return engine::Resources::Load<engine::Sprite>("MiniGames/Blocks/BlockRight"); }

  // A sprite object drawn at `size` (sliced, so the size is exact).
  static engine::SpriteRenderer* AddSprite(engine::GameObject* g, engine::Vector2 size) {
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = BlockSprite();
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->setSize(size);
    return sr;
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 local) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(parent, false);
    g->transform()->setLocalPosition(local);
    return g;
  }
  static LinkMale* AddPlug(engine::GameObject* parent, engine::Vector3 local) {
    engine::GameObject* g = Child(parent, "Plug", local);
    AddSprite(g, {0.4f, 0.4f});
    g->AddComponent<engine::BoxCollider2D>()->setSize({0.12f, 0.12f});
    return g->AddComponent<LinkMale>();
  }
  static LinkFemale* AddSocket(engine::GameObject* parent, engine::Vector3 local) {
    engine::GameObject* g = Child(parent, "Socket", local);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->setSize({0.6f, 0.6f});
    box->setIsTrigger(true);
    return g->AddComponent<LinkFemale>();
  }

  // A user block (not a palette piece) of `width` (its sprite is width + 0.15 wide).
  static ActionBlock* Block(Action action, engine::Vector3 at, float width = 1.0f, bool palettePiece = false) {
    engine::GameObject* g = engine::GameObject::Create(std::string("Block ") + std::to_string(static_cast<int>(action)));
    g->SetActive(false);
    g->transform()->setPosition(at);
    AddSprite(g, {width + ActionBlock::WidthAdjustment, 0.9f});
    g->AddComponent<engine::BoxCollider2D>()->setSize({width, 0.85f});
    auto* b = g->AddComponent<ActionBlock>();
    b->blockAction = action;
    b->linkFemale = AddSocket(g, {-width / 2, 0, 0});
    b->linkMale = AddPlug(g, {width / 2, 0, 0});
    g->AddComponent<games::blocks::CloneController>()->isMain = palettePiece;
    g->SetActive(true);
    return b;
  }

  // A loop laid out like the lesson's: header, top bar, corner, end part with the loop's plug.
  static LoopBlock* Loop(engine::Vector3 at, int count = 2) {
    using P = games::blocks::LoopBlockPart::PartBehaviour;
    engine::GameObject* g = engine::GameObject::Create("Loop");
    g->SetActive(false);
    g->transform()->setPosition(at);
    auto* loop = g->AddComponent<LoopBlock>();
    loop->blockAction = Action::Loop;
    loop->loopCount = count;
    loop->linkFemale = AddSocket(g, {-0.5f, 0, 0});
    engine::GameObject* parts = Child(g, "Loop Block Parts", {0, 0, 0});
    parts->AddComponent<engine::SortingGroup>();
    auto part = [&](const char* name, P behaviour, engine::Vector3 local, engine::Vector2 size) {
      engine::GameObject* p = Child(parts, name, local);
      AddSprite(p, size);
      p->AddComponent<games::blocks::LoopBlockPart>()->partBehaviour = behaviour;
      return p;
    };
    engine::GameObject* header = part("Left Base Part", P::ExpandVertical, {0, 0.1f, 0}, {1.3f, 1.2f});
    part("Top Bar Part", P::ExpandHorizontalMoveUp, {0.9f, 0.56f, 0}, {0.6f, 0.18f});
    part("Right Corner Part", P::MoveUpRight, {1.3f, 0.45f, 0}, {0.2f, 0.4f});
    engine::GameObject* end = part("Right End Part", P::MoveRight, {1.3f, -0.1f, 0}, {0.2f, 0.7f});
    loop->innerMaleLink = AddPlug(header, {0.5f, -0.1f, 0});
    loop->linkMale = AddPlug(end, {0.1f, 0.1f, 0});
    loop->loopBlockEnd = end->transform();
    engine::GameObject* label = Child(header, "Count", {0.3f, 0.22f, 0});
    loop->loopCountLabel = label->AddComponent<engine::TextMesh3D>();
    auto button = [&](const char* name, games::blocks::LoopButton::LoopButtonType type, float x) {
      engine::GameObject* b = Child(header, name, {x, -0.28f, 0});
      b->AddComponent<games::blocks::LoopButton>()->buttonType = type;
    };
    button("Minus", games::blocks::LoopButton::LoopButtonType::Minus, -0.32f);
    button("Plus", games::blocks::LoopButton::LoopButtonType::Plus, 0.32f);
    g->AddComponent<games::blocks::CloneController>()->isMain = false;
    g->SetActive(true);
    return loop;
  }
  static games::blocks::LoopButton* LoopButtonOf(LoopBlock* loop, games::blocks::LoopButton::LoopButtonType type) {
    for (auto* b : loop->GetComponentsInChildren<games::blocks::LoopButton>())
      if (b->buttonType == type) return b;
    return nullptr;
  }

  static games::blocks::StartBlock* Start(engine::Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("Start Block");
    g->SetActive(false);
    g->transform()->setPosition(at);
    auto* s = g->AddComponent<games::blocks::StartBlock>();
    s->maleLink = AddPlug(g, {0.5f, 0, 0});
    g->SetActive(true);
    return s;
  }
  // Links `chain` behind `plug`, in order, as drops would.
  static void Chain(LinkMale* plug, const std::vector<ActionBlock*>& chain) {
    for (ActionBlock* b : chain) {
      LinkFemale::CrossLink(plug, b->linkFemale.get());
      plug = b->linkMale.get();
    }
  }
  static std::vector<ActionBlock*> Walk(ActionBlock* first) {
    std::vector<ActionBlock*> out;
    for (ActionBlock& b : first->GetEnumerator()) out.push_back(&b);
    return out;
  }

  // The program area: a sprite of `size` centred at `at`; also the user blocks' parent.
  static games::blocks::ActionBlocksArea* Area(engine::Vector3 at, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create("Program Area");
    g->transform()->setPosition(at);
    AddSprite(g, size);
    g->AddComponent<games::blocks::UserCreatedBlocksParent>();
    return g->AddComponent<games::blocks::ActionBlocksArea>();
  }
  // The mini-game camera over the origin, 10 units tall.
  static engine::Camera* StageCamera() {
    engine::GameObject* g = engine::GameObject::Create("Stage Camera");
    g->transform()->setPosition({0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    g->AddComponent<frameworks::stages::MiniGameCamera>();
    return cam;
  }
  // A stage whose (absent) start animations are over, so blocks take presses.
  frameworks::stages::MiniGameStage* OpenStage() {
    engine::GameObject* g = engine::GameObject::Create("Stage");
    auto* s = g->AddComponent<frameworks::stages::MiniGameStage>();
    EXPECT_TRUE(OpenGate(s));
    return s;
  }
  // Plays the stage's start animations and opens its input gate once they end, as the runner does.
  bool OpenGate(frameworks::stages::MiniGameStage* s) {
    s->BeginStartAnimation();
    s->StartRoutine([s] { return s->WaitForStartAnimationsComplete(); });
    return StepUntil([s] { return s->startAnimationsEnded(); }, 120);
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

}  // namespace blocks_test
