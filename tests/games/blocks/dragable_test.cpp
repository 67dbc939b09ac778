// The generic drag-and-snap sprite: it follows the finger, locks onto its place when let go
// within reach on both axes, and in button mode only shrinks.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "games/blocks/dragable.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using games::blocks::Dragable;

// Plays whole drags through the input feed: the pointer is moved and its button set, a frame is
// stepped after each change, and the piece reacts by itself, with no handler called from the
// tests. Piece builds a sprite with a collider and a separate object as its place, and Drag joins
// the pointer moves into one gesture. The feed is static state, so it is reset both before and
// after a test. SetUp parks the pointer at (8, 4), away from the pieces, once the camera that
// PointAt needs exists.
class DragableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InputFeed::Reset();
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    c->transform()->setPosition({0, 0, -10});
    camera = c->AddComponent<engine::Camera>();
    camera->orthographic = true;
    PointAt({8, 4, 0});
  }
  void TearDown() override { engine::InputFeed::Reset(); }

  Dragable* Piece(Vector3 at, Vector3 placeAt, bool button = false) {
    GameObject* g = GameObject::Create("Piece");
    g->transform()->setPosition(at);
    g->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
    g->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    auto* d = g->AddComponent<Dragable>();
    d->isButton = button;
    GameObject* p = GameObject::Create("Place");
    p->transform()->setPosition(placeAt);
    d->place = p->transform();
    // Stepped only after isButton and place are set, so the piece has both from its first frame
    // on.
    host.Step();
    return d;
  }
  void PointAt(Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    engine::InputFeed::SetPointerPosition({s.x, s.y});
    host.Step();
  }
  void Button(bool down) {
    engine::InputFeed::SetPointerButton(0, down);
    host.Step();
  }
  // Grabs at `from`, moves to `to` in steps, lets go there.
  void Drag(Vector3 from, Vector3 to) {
    PointAt(from);
    Button(true);
    // Four equal moves, a frame each: from (-3, -2) to (2, 1) the pointer advances by (1.25, 0.75)
    // a frame.
    for (int i = 1; i <= 4; ++i) PointAt(from + (to - from) * (static_cast<float>(i) / 4.f));
    Button(false);
  }

  engine::HeadlessHost host;
  engine::Camera* camera = nullptr;
};

TEST_F(DragableTest, LetGoWithinReachOnBothAxesItSnapsAtZeroAndLocks) {
  struct Case {
    const char* name;
    // Reach is judged on each axis by itself, not as a radius: 0.85 off on both axes is about 1.2
    // away and still snaps, while 1 off on a single axis does not.
    Vector3 dropAt;  // the place stands at (2, 1, 0.5)
    bool snaps;
  } cases[] = {
      {"on the place", {2, 1, 0}, true},
      {"0.85 off on both axes", {2.85f, 0.15f, 0}, true},
      {"1 off in x", {3, 1, 0}, false},
      {"1 off in y", {2, 2, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dragable* d = Piece({-3, -2, 0}, {2, 1, 0.5f});
    Drag({-3, -2, 0}, c.dropAt);
    EXPECT_EQ(d->earned, c.snaps);
    EXPECT_EQ(d->blocked, c.snaps);
    EXPECT_EQ(d->sprite->sortingOrder, 3) << "lowered again on release";
    const Vector3 p = d->transform()->position();
    if (c.snaps) {
      EXPECT_NEAR(p.x, 2, 1e-4);
      EXPECT_NEAR(p.y, 1, 1e-4);
      // The place stands at z 0.5, but the piece takes only its x and y and lands at z 0.
      EXPECT_NEAR(p.z, 0, 1e-4);
      // Locked: a later press neither moves it nor lifts it.
      PointAt({2, 1, 0});
      Button(true);
      EXPECT_EQ(d->sprite->sortingOrder, 3);
      PointAt({-2, -2, 0});
      Button(false);
      EXPECT_NEAR(d->transform()->position().x, 2, 1e-4);
    } else {
      EXPECT_NEAR(p.x, c.dropAt.x, 0.05) << "it stays where it was let go";
      EXPECT_NEAR(p.y, c.dropAt.y, 0.05);
    }
    // The next case puts its piece at the same starting point, so this one has to be gone before
    // the pointer presses there.
    engine::Destroy(d->gameObject());
    host.Step();
  }
}

TEST_F(DragableTest, WhileHeldItIsLiftedAndFollowsTheFingerKeepingItsGrip) {
  Dragable* d = Piece({0, 0, 0}, {5, 3, 0});
  // Pressed off centre by (0.3, 0.2). With the pointer at (-2.7, 1.2), taking that grip away
  // leaves the piece at (-3, 1).
  PointAt({0.3f, 0.2f, 0});
  Button(true);
  EXPECT_EQ(d->sprite->sortingOrder, 4);
  PointAt({-2.7f, 1.2f, 0});
  EXPECT_NEAR(d->transform()->position().x, -3, 1e-3) << "the grip's offset is kept";
  EXPECT_NEAR(d->transform()->position().y, 1, 1e-3);
  Button(false);
  EXPECT_EQ(d->sprite->sortingOrder, 3);
  EXPECT_FALSE(d->earned);
}

TEST_F(DragableTest, AButtonOnlyShrinksWhenPressed) {
  Dragable* d = Piece({0, 0, 0}, {5, 3, 0}, true);
  Drag({0, 0, 0}, {3, 2, 0});
  // Read after the release, so the smaller scale stays once the button has been let go.
  EXPECT_NEAR(d->transform()->localScale().x, 0.9f, 1e-4);
  EXPECT_NEAR(d->transform()->position().x, 0, 1e-4) << "a button does not move";
  EXPECT_EQ(d->sprite->sortingOrder, 3);
}

}  // namespace
}  // namespace blocks_test
