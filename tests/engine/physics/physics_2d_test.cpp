/*
 * Drives the 2D physics through a headless host and checks messages, overlap queries, raycasts,
 * shapes, and how colliders follow parents and bodies. Tests place objects with Make, move them by
 * code or through a body, and advance time when messages or body movement are wanted; queries see
 * a move by code at once. Message logs are compared as a whole, so an extra message fails as
 * surely as a missing one. The coordinates rest on default boxes of 1 by 1, circles of radius 0.5
 * and fixed steps of 0.02 s. Where several colliders overlap, the expected order is by ascending
 * z.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "listeners.h"

using namespace engine;
using physics_test::Listener2D;
using Strings = std::vector<std::string>;

namespace {

class Physics2DTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own host.
  HeadlessHost host;

  template <class C = BoxCollider2D>
  C* Make(const std::string& name, Vector3 pos, int layer = 0) {
    // Name, layer and position are set before the collider is added, so they are already in place
    // when it is created. The size provider test depends on the name being there.
    GameObject* g = GameObject::Create(name);
    g->setLayer(layer);
    g->transform()->setPosition(pos);
    return g->AddComponent<C>();
  }
  // Enough frames for several fixed steps.
  void Steps() { host.StepSeconds(0.1); }
};

TEST_F(Physics2DTest, TriggerEnterStayExitFollowTransformsMovedByCode) {
  auto* zone = Make("Zone", {0, 0, 0});
  zone->setIsTrigger(true);
  auto* zoneLog = zone->gameObject()->AddComponent<Listener2D>();
  auto* piece = Make<CircleCollider2D>("Piece", {5, 0, 0});
  auto* pieceLog = piece->gameObject()->AddComponent<Listener2D>();
  Steps();
  EXPECT_TRUE(zoneLog->log.empty());

  piece->transform()->setPosition({0.6f, 0, 0});  // circle edge at 0.1, inside the box
  Steps();
  EXPECT_EQ(zoneLog->log, Strings{"enter:Piece"});
  EXPECT_EQ(pieceLog->log, Strings{"enter:Zone"});
  // About five fixed steps fit into 0.1 s; the loose bound leaves room for how steps fall against
  // frames.
  EXPECT_GT(zoneLog->stays, 2);

  piece->transform()->setPosition({1.2f, 0, 0});  // edge at 0.7: clear of the box
  Steps();
  EXPECT_EQ(zoneLog->log, (Strings{"enter:Piece", "exit:Piece"}));
  EXPECT_EQ(pieceLog->log, (Strings{"enter:Zone", "exit:Zone"}));
}

TEST_F(Physics2DTest, TriggerStayRunsOncePerFixedStepForAKinematicBody) {
  auto* cursor = Make("Cursor", {10, 0, 0});
  cursor->setIsTrigger(true);
  auto* rb = cursor->gameObject()->AddComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  auto* log = cursor->gameObject()->AddComponent<Listener2D>();
  // Region is neither a trigger nor attached to a body: the cursor's flag alone is enough for
  // trigger messages.
  Make("Region", {0, 0, 0});
  // Only requests the move. The body takes it up in a fixed step, so time has to pass before the
  // position can be checked.
  rb->MovePosition({0.2f, 0});
  host.Step();  // one frame of 1/60 s: at most one fixed step
  Steps();
  EXPECT_EQ(log->log, Strings{"enter:Region"});
  EXPECT_NEAR(cursor->transform()->position().x, 0.2f, 1e-4f);  // the body writes its placement back
  // Counting from here leaves out the stays of the setup, whose number depends on when the overlap
  // began.
  int before = log->stays;
  host.StepSeconds(0.2);  // 10 fixed steps of 0.02 s
  EXPECT_EQ(log->stays - before, 10);
}

// One way for a collider to drop out while overlapping. ownSideHearsExit tells whether the
// listener on the same object still gets the exit: it does when only the collider goes, but not
// when its whole object is deactivated.
struct EndCase {
  const char* name;
  int how;  // 0 disable collider, 1 deactivate object, 2 destroy object, 3 destroy collider
  bool ownSideHearsExit;
};

TEST_F(Physics2DTest, ExitFiresWhenAColliderStopsTakingPart) {
  const std::array<EndCase, 4> cases{{{"disable", 0, true},
                                      {"deactivate", 1, false},
                                      {"destroy object", 2, false},
                                      {"destroy collider", 3, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so objects left by the previous case have to be cleared or they
    // would overlap the new ones.
    Runtime::Reset();
    auto* zone = Make("Zone", {0, 0, 0});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Listener2D>();
    auto* piece = Make("Piece", {0.3f, 0, 0});
    auto* pieceLog = piece->gameObject()->AddComponent<Listener2D>();
    Steps();
    ASSERT_EQ(zoneLog->log, Strings{"enter:Piece"});
    switch (c.how) {
      case 0: piece->setEnabled(false); break;
      case 1: piece->gameObject()->SetActive(false); break;
      case 2: Destroy(piece->gameObject()); break;
      case 3: Destroy(piece); break;
    }
    // A single frame of 1/60 s has to be enough for the other side to hear the exit.
    host.Step();
    EXPECT_EQ(zoneLog->log, (Strings{"enter:Piece", "exit:Piece"}));
    // Destroying the object takes its listener along, so pieceLog must not be touched in that
    // case.
    if (c.how != 2) {
      EXPECT_EQ(pieceLog->log.size(), c.ownSideHearsExit ? 2u : 1u);
    }
    Steps();
    EXPECT_EQ(zoneLog->log.size(), 2u);  // nothing more once it is gone
  }
}

TEST_F(Physics2DTest, DynamicBodyFallsAndReportsCollisionEnter) {
  auto* ground = Make("Ground", {0, -2, 0});
  ground->setSize({10, 1});
  auto* box = Make("Box", {0, 0, 0});
  box->gameObject()->AddComponent<Rigidbody2D>();
  auto* log = box->gameObject()->AddComponent<Listener2D>();
  host.StepSeconds(2);
  // Exactly one entry also rules out an "unhit": the box has to land once and stay in contact.
  EXPECT_EQ(log->log, Strings{"hit:Ground"});
  EXPECT_GT(log->contacts, 0u);
  EXPECT_GT(log->collisionStays, 0);
  EXPECT_NEAR(box->transform()->position().y, -1.0f, 0.05f);  // resting on the ground's top at -1.5
}

TEST_F(Physics2DTest, OverlapQueriesHonourLayersDepthAndBuffers) {
  auto* back = Make("Back", {0, 0, 1}, 0);
  auto* front = Make<CircleCollider2D>("Front", {0, 0, 0}, 8);
  auto* side = Make("Side", {3, 0, -1}, 0);
  auto* off = Make("Off", {0, 0, -5}, 0);
  off->setEnabled(false);
  struct PointCase {
    Vector2 p;
    int mask;
    Collider2D* expect;
  };
  // At the origin both shapes match and front wins with z 0 against 1; mask 1 << 0 leaves out
  // front, which is on layer 8. The point (0.45, 0.45) lies 0.64 from the centre, beyond the
  // circle's 0.5 but within the box.
  for (const auto& c : std::vector<PointCase>{{{0, 0}, Physics2D::AllLayers, front},
                                              {{0, 0}, 1 << 0, back},
                                              {{0, 0}, 1 << 9, nullptr},
                                              {{0.45f, 0.45f}, Physics2D::AllLayers, back},  // box corner, outside the circle
                                              {{3, 0}, 1 << 8, nullptr},
                                              {{2.6f, 0.4f}, Physics2D::AllLayers, side}})
    EXPECT_EQ(Physics2D::OverlapPoint(c.p, c.mask), c.expect) << c.p.x << "," << c.p.y;
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{front, back}));

  // The circle spans x from 0.4 to 2.6, so it just reaches the shapes ending at 0.5 and the side
  // box starting at 2.5. The order follows z: -1, 0, 1.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f), (std::vector<Collider2D*>{side, front, back}));
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f, 1 << 0), (std::vector<Collider2D*>{side, back}));
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.5f), nullptr);
  std::array<Collider2D*, 2> buffer{};
  // With room for two, the return value is the number stored, not the three that match, and the
  // ones kept come first in z order.
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.5f, 0}, 1.1f, buffer), 2);
  EXPECT_EQ(buffer[0], side);
  EXPECT_EQ(buffer[1], front);
  std::array<Collider2D*, 8> big{};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.5f, 0}, 1.1f, big), 3);

  // A move by code is seen by the next query, without a fixed step.
  side->transform()->setPosition({20, 0, -1});
  EXPECT_EQ(Physics2D::OverlapPoint({2.6f, 0.4f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), side);
  EXPECT_TRUE(side->OverlapPoint({20.4f, -0.4f}));
  side->transform()->setLocalScale({4, 1, 1});
  // Scaled by 4, the box spans 18 to 22 in x, so a point at 21.9 is now inside.
  EXPECT_EQ(Physics2D::OverlapPoint({21.9f, 0}), side);
  off->setEnabled(true);
  // At z -5 this collider comes before front and back, so the earlier results also show that a
  // disabled collider is skipped.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), off);
}

TEST_F(Physics2DTest, OverlapColliderFindsTheOthersItsShapeTouches) {
  auto* piece = Make("Piece", {0, 0, 0});
  auto* near = Make<CircleCollider2D>("Near", {0.9f, 0, 1});       // circle reaching into the box
  auto* under = Make("Under", {0.2f, 0.2f, -1}, 8);                // other layer, nearer the camera
  auto* side = Make("Side", {1.15f, 0, 0});                          // 0.15 beside the box
  auto* far = Make("Far", {5, 0, 0});
  // The piece itself is never in the result. Near's edge at 0.4 is inside the box's 0.5, while the
  // side box starts at 0.65.
  EXPECT_EQ(Physics2D::OverlapColliderAll(piece), (std::vector<Collider2D*>{under, near}));
  EXPECT_EQ(Physics2D::OverlapColliderAll(piece, 1 << 0), (std::vector<Collider2D*>{near}));
  // Turned by code: the box's corner now reaches the side box.
  piece->transform()->setEulerAngles({0, 0, 45});
  // The corner now reaches 0.71 along x, past 0.65. Side sits at z 0 and so lands between under
  // and near.
  EXPECT_EQ(Physics2D::OverlapColliderAll(piece), (std::vector<Collider2D*>{under, side, near}));
  piece->transform()->setPosition({4.2f, 0, 0});
  // Still turned, the piece spans about 3.49 to 4.91: it touches far, which starts at 4.5, and is
  // clear of the others.
  EXPECT_EQ(Physics2D::OverlapColliderAll(piece), (std::vector<Collider2D*>{far}));
  piece->setEnabled(false);
  EXPECT_TRUE(Physics2D::OverlapColliderAll(piece).empty());
  EXPECT_TRUE(Physics2D::OverlapColliderAll(nullptr).empty());
}

TEST_F(Physics2DTest, RaycastsReturnHitsByDistance) {
  auto* a = Make("A", {2, 0, 0});
  auto* b = Make<CircleCollider2D>("B", {5, 0, 0}, 3);
  auto* c = Make("C", {8, 0, 0});
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, a);
  EXPECT_EQ(all[1].collider, b);
  EXPECT_EQ(all[2].collider, c);
  EXPECT_NEAR(all[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(all[1].distance, 4.5f, 1e-4f);
  EXPECT_NEAR(all[2].distance, 7.5f, 1e-4f);
  EXPECT_NEAR(all[0].point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(all[0].normal.x, -1.0f, 1e-4f);

  // A limit of 5 keeps the hits at 1.5 and 4.5 and drops the one at 7.5.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5).size(), 2u);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f).collider, nullptr);
  // The mask takes out layer 0, and with it A and C, which leaves B on layer 3.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1 << 0)).collider, b);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).collider, nullptr);
  auto inside = Physics2D::Raycast({2, 0}, {1, 0});  // starts in A
  EXPECT_EQ(inside.collider, a);
  // A ray starting inside a collider reports it at distance 0 instead of passing on to the next
  // one.
  EXPECT_EQ(inside.distance, 0.0f);

  // A camera ray meets colliders at their own depth, nearest first.
  a->transform()->setPosition({0, 0, 2});
  b->transform()->setPosition({0, 0, 1});
  // From z -10 the ray meets B at z 1 after 11 units and A at z 2 after 12. C at x 8 is off its
  // line.
  auto ray = Physics2D::GetRayIntersectionAll(Ray{{0.2f, 0, -10}, {0, 0, 1}});
  ASSERT_EQ(ray.size(), 2u);
  EXPECT_EQ(ray[0].collider, b);
  EXPECT_NEAR(ray[0].distance, 11.0f, 1e-4f);
  EXPECT_EQ(ray[1].collider, a);
  // 10.5 falls short of the nearest hit at 11.
  EXPECT_EQ(Physics2D::GetRayIntersection(Ray{{0.2f, 0, -10}, {0, 0, 1}}, 10.5f).collider, nullptr);
}

TEST_F(Physics2DTest, PolygonAndCapsuleShapes) {
  // An L: the notch at the upper right is outside.
  auto* poly = Make<PolygonCollider2D>("L", {0, 0, 0});
  poly->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  // Index 1 adds a second, separate outline. At x 5.9 this triangle covers y from 5 to 5.9, so 5.2
  // is inside.
  poly->SetPath(1, {{5, 5}, {6, 5}, {6, 6}});
  EXPECT_EQ(poly->pathCount(), 2);
  EXPECT_TRUE(poly->OverlapPoint({5.9f, 5.2f}));
  poly->setOffset({10, 0});
  EXPECT_FALSE(poly->OverlapPoint({0.5f, 0.5f}));
  EXPECT_TRUE(poly->OverlapPoint({10.5f, 0.5f}));

  auto* capsule = Make<CapsuleCollider2D>("Capsule", {20, 0, 0});
  capsule->setSize({1, 3});
  EXPECT_TRUE(capsule->OverlapPoint({20, 1.4f}));
  // The rounded end is centred at (20, 1) with radius 0.5; this point is 0.64 from that centre,
  // though a plain 1 by 3 box would contain it.
  EXPECT_FALSE(capsule->OverlapPoint({20.45f, 1.45f}));  // outside the rounded end
  capsule->setDirection(CapsuleDirection2D::Horizontal);
  capsule->setSize({3, 1});
  EXPECT_TRUE(capsule->OverlapPoint({21.4f, 0}));
  EXPECT_FALSE(capsule->OverlapPoint({20, 1.4f}));
}

TEST_F(Physics2DTest, CollidersFollowParentsAndRigidbodies) {
  GameObject* holder = GameObject::Create("Holder");
  auto* child = Make("Child", {1, 0, 0});
  child->gameObject()->SetParent(holder, true);
  holder->transform()->setPosition({0, 10, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({1, 10}), child);
  holder->transform()->setEulerAngles({0, 0, 90});  // the child swings to (0, 11)
  EXPECT_EQ(Physics2D::OverlapPoint({1, 10}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 11}), child);

  // A body on the parent carries the child's collider; moving the body moves it.
  auto* rb = holder->AddComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  EXPECT_EQ(child->attachedRigidbody(), rb);
  rb->MovePosition({5, 10});
  Steps();
  EXPECT_NEAR(holder->transform()->position().x, 5.0f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 11}), child);
  Destroy(rb);
  host.Step();
  EXPECT_EQ(child->attachedRigidbody(), nullptr);
  // Losing the body must not move the collider back: it stays where the body had carried it.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 11}), child);
}

TEST_F(Physics2DTest, BoxAddedAtRunTimeTakesTheDrawnSize) {
  // The hook is static and thus shared by all boxes. It returns a size for one name and nullopt
  // for the rest, which keep the default.
  BoxCollider2D::sizeProvider = [](GameObject* g) -> std::optional<Vector2> {
    if (g->name() == "Sprite") return Vector2(4, 2);
    return std::nullopt;
  };
  auto* sized = Make("Sprite", {0, 0, 0});
  auto* plain = Make("Plain", {10, 0, 0});
  // Cleared before the checks so that later tests do not inherit it; sizes already taken stay.
  BoxCollider2D::sizeProvider = nullptr;
  EXPECT_EQ(sized->size(), Vector2(4, 2));
  EXPECT_EQ(plain->size(), Vector2(1, 1));
  // The point lies inside half extents of 2 by 1 but outside those of a default box, so the query
  // uses the provided size too.
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.9f}), sized);
}

}  // namespace
