/*
 * Drives the pointer components as a player would, by placing a fake pointer, pressing its button
 * and stepping the host, then reading callbacks, positions and sorting orders. Tests give world
 * points; the fixture turns them into screen points through an orthographic main camera, so that
 * camera has to exist before the pointer can be placed. Each move, press or release takes one
 * frame of its own, which lets the components see them as separate events. The pointer state is
 * static, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/clickable.h"
#include "frameworks/utility/draggable.h"
#include "frameworks/utility/id.h"
#include "frameworks/utility/flying_back.h"
#include "frameworks/utility/make_first_sibling.h"
#include "frameworks/utility/position_2d.h"
#include "frameworks/utility/set_sprite_to_top_on_hover.h"

using namespace engine;
using namespace frameworks::utility;

namespace {

// A dragged piece that tells the hover lift whether it flies back.
class FlyingPiece : public Component, public IFlyingBack {
  KL_COMPONENT(FlyingPiece, Component)
 public:
  // Set by the test to choose what the hover lift is told when the pointer leaves.
  bool flying = false;
  bool movingBack() const override { return flying; }
  static void Reflect(Reflector<FlyingPiece>&) {}
};

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputFeed::Reset();
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    c->transform()->setPosition({0, 0, -10});
    camera = c->AddComponent<Camera>();
    camera->orthographic = true;
    InputFeed::SetPointerPosition(ScreenOf({8, 4, 0}));  // away from every piece
    host.Step();
  }
  void TearDown() override { InputFeed::Reset(); }

  GameObject* Piece(const std::string& name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<SpriteRenderer>();
    return g;
  }
  // Needs the camera made in SetUp. The depth is dropped because the pointer has only a screen
  // position.
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void MoveTo(Vector3 world) {
    InputFeed::SetPointerPosition(ScreenOf(world));
    host.Step();
  }
  void Press(bool down) {
    InputFeed::SetPointerButton(0, down);
    host.Step();
  }
  // Takes three frames: the pointer is over the point before the button goes down, and the release
  // ends the press so that the next tap counts as a new one.
  void Tap(Vector3 world) {
    MoveTo(world);
    Press(true);
    Press(false);
  }

  HeadlessHost host;
  Camera* camera = nullptr;
};

TEST_F(PointerTest, ClickableAddsABoxColliderAndCallsBackOnPress) {
  GameObject* g = Piece("Button", {0, 0, 0});
  auto* click = g->AddComponent<Clickable>();
  ASSERT_NE(g->GetComponent<BoxCollider2D>(), nullptr);  // at once
  EXPECT_EQ(click->Collider2D(), g->GetComponent<BoxCollider2D>());
  int calls = 0;
  Tap({0, 0, 0});  // no callback yet: nothing happens
  click->SetCallback([&] { ++calls; });
  Tap({0, 0, 0});
  EXPECT_EQ(calls, 1);
  Tap({3, 3, 0});  // beside the piece
  EXPECT_EQ(calls, 1);
}

TEST_F(PointerTest, DisableClickIgnoresTapsAndEnableClickRestoresThem) {
  GameObject* g = Piece("Button", {0, 0, 0});
  auto* box = g->AddComponent<BoxCollider2D>();
  auto* click = g->AddComponent<Clickable>();
  EXPECT_EQ(click->Collider2D(), box);  // an existing collider is kept
  int calls = 0;
  click->SetCallback([&] { ++calls; });
  click->DisableClick();
  Tap({0, 0, 0});
  EXPECT_EQ(calls, 0);
  // The callback set before the disabling is still in place, so enabling is enough to get calls
  // again.
  click->EnableClick();
  Tap({0, 0, 0});
  EXPECT_EQ(calls, 1);
  int other = 0;
  click->SetCallback([&] { ++other; });  // replaces the earlier action
  Tap({0, 0, 0});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(PointerTest, DraggableAddsTheWorldPointerDeltaToItsLocalPosition) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->setLocalScale({2, 2, 1});
  GameObject* g = Piece("Piece", {0, 0, 0});
  g->transform()->SetParent(parent->transform(), false);
  // Under the parent's scale of 2 this box covers 2 by 2 world units, so the press at (0.2, 0.2)
  // hits it.
  g->AddComponent<BoxCollider2D>()->setSize({1, 1});
  g->AddComponent<Draggable>();
  MoveTo({0.2f, 0.2f, 0});
  Press(true);
  // The pointer travels (1.2 - 0.2, 0.7 - 0.2) = (1, 0.5), and exactly that is added to the local
  // position. With the parent's scale of 2 the piece therefore moves twice as far in the world as
  // the pointer.
  MoveTo({1.2f, 0.7f, 0});
  EXPECT_NEAR(g->transform()->localPosition().x, 1.0f, 1e-3);  // world delta, not divided by scale
  EXPECT_NEAR(g->transform()->localPosition().y, 0.5f, 1e-3);
  Press(false);
}

TEST_F(PointerTest, DraggableReturnFliesBackUnlessGoingBackIsOff) {
  GameObject* g = Piece("Piece", {0, 0, 0});
  g->AddComponent<BoxCollider2D>()->setSize({1, 1});
  auto* drag = g->AddComponent<DraggableReturn>();
  host.Step();  // first frame switches the fly-back on
  EXPECT_TRUE(drag->goBack());
  MoveTo({0, 0, 0});
  Press(true);
  MoveTo({2, 0, 0});
  Press(false);
  // The flight home takes time, so the result is read a second after the release and only has to
  // be close to the start.
  host.StepSeconds(1);
  EXPECT_NEAR(g->transform()->localPosition().x, 0, 0.05);
  // From here a release leaves the piece where it was dropped, at x = 2.
  drag->GoingBack(false);
  MoveTo({0, 0, 0});
  Press(true);
  MoveTo({2, 0, 0});
  Press(false);
  host.StepSeconds(1);
  EXPECT_NEAR(g->transform()->localPosition().x, 2, 1e-3);
}

TEST_F(PointerTest, HoverLiftDropsOnlyForAJigsawPieceThatIsNotFlyingBack) {
  struct Case {
    bool handler;
    bool movingBack;
    int orderAfterLeave;
  };
  // Hovering raises the order from 0 to 1 in every case. Leaving lowers it to 0 only when an
  // IFlyingBack component is present and reports no flight; with none, or with one in flight, it
  // stays at 1.
  const Case cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 1}};
  float x = -3;
  for (const Case& c : cases) {
    GameObject* g = Piece("Piece", {x, 0, 0});
    g->AddComponent<BoxCollider2D>()->setSize({1, 1});
    g->AddComponent<SetSpriteToTopOnHover>();
    if (c.handler) g->AddComponent<FlyingPiece>()->flying = c.movingBack;
    host.Step();
    MoveTo({x, 0, 0});
    EXPECT_EQ(g->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    MoveTo({x, 3, 0});
    EXPECT_EQ(g->GetComponent<SpriteRenderer>()->sortingOrder, c.orderAfterLeave)
        << "handler " << c.handler << " movingBack " << c.movingBack;
    // Pieces stand at x = -3, 0 and 3, so the 1 by 1 colliders of earlier cases are not under the
    // pointer.
    x += 3;
  }
}

TEST_F(PointerTest, SmallValueTypesAndFirstSibling) {
  Position2D p(1.5f, -2);
  EXPECT_FLOAT_EQ(p.X(), 1.5f);
  EXPECT_FLOAT_EQ(p.Y(), -2);
  EXPECT_FLOAT_EQ(Position2D().X(), 0);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  b->AddComponent<MakeFirstSibling>();
  auto* id = b->AddComponent<ID>();
  id->setId(7);
  EXPECT_EQ(id->Id(), 7);
  // B was parented second and starts at index 1; the component gets a frame to move it to the
  // front.
  host.Step();
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

}  // namespace
