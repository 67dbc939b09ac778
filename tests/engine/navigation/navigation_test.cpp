/*
 * Builds a small walled scene from raw triangles, bakes it into a navigation mesh and checks path
 * queries, a walking agent and a door obstacle against it. The fixture bakes and loads the mesh
 * before each of its tests, because the queries go through the static NavMesh interface and not
 * through an object the test holds. Agents and obstacles act through the host, so those tests step
 * a frame before relying on a newly added component. The last test uses no fixture and covers
 * input that must be refused.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_data.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// A 20 x 20 yard with a 2 m high wall across x = 0 from z = -10 to z = 6, and a second yard
// beyond a wall at x = 8 reached only through a doorway at z = 0 (its own area).
struct Box {
  Vector3 lo, hi;
};

// Splits the quad into triangles a-b-c and a-c-d, so the corners must go round the outline in
// order. One area value is appended per triangle, not per vertex, which keeps areas as long as
// triangles / 3.
void AddQuad(engine::NavBakeInput& in, Vector3 a, Vector3 b, Vector3 c, Vector3 d, unsigned char area = 0) {
  // Taken before the insert, so the indices point at this quad's own corners: the second quad gets
  // base 4 and triangles 4, 5, 6 and 4, 6, 7.
  const int base = static_cast<int>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), {a, b, c, d});
  in.triangles.insert(in.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  in.areas.insert(in.areas.end(), {area, area});
}

// Five faces with no underside. The corner order makes (b - a) x (c - a) point out of the box on
// each face, and up for the top, as it does for the floor quads; keep that order when adding
// faces.
void AddBox(engine::NavBakeInput& in, Box b) {
  const Vector3 l = b.lo, h = b.hi;
  AddQuad(in, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, l.z});  // top
  AddQuad(in, {l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z});
  AddQuad(in, {l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z});
  AddQuad(in, {l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {l.x, h.y, l.z});
  AddQuad(in, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z});
}

// The first wall ends at z = 6 while the floor runs on to z = 10, which leaves a gap 4 wide to
// walk round. The two boxes at x = 7.5 to 8.5 leave only z = -1 to 1 open, just where the doorway
// strip joins the two floors.
engine::NavBakeInput Yards() {
  engine::NavBakeInput in;
  AddQuad(in, {-10, 0, -10}, {-10, 0, 10}, {7.5f, 0, 10}, {7.5f, 0, -10});
  AddQuad(in, {7.5f, 0, -1}, {7.5f, 0, 1}, {8.5f, 0, 1}, {8.5f, 0, -1}, 1);  // the doorway
  AddQuad(in, {8.5f, 0, -10}, {8.5f, 0, 10}, {20, 0, 10}, {20, 0, -10});
  AddBox(in, {{-0.5f, 0, -10}, {0.5f, 2, 6}});
  AddBox(in, {{7.5f, 0, -10}, {8.5f, 3, -1}});
  AddBox(in, {{7.5f, 0, 1}, {8.5f, 3, 10}});
  return in;
}

class Navigation : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so the tests can take a
  // loaded mesh for granted.
  void SetUp() override {
    engine::NavBakeResult baked = engine::BakeNavMesh(Yards());
    ASSERT_TRUE(baked.error.empty()) << baked.error;
    ASSERT_GT(baked.polygons, 2);
    bytes = baked.data;
    ASSERT_TRUE(NavMesh::Load(bytes));
  }
  // The position is set before the agent is added, so the component never sees the object at its
  // default place.
  NavMeshAgent* Walker(Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("walker");
    g->transform()->setPosition(at);
    return g->AddComponent<NavMeshAgent>();
  }
  // Frames until the agent stops, bounded.
  int WalkUntilStill(NavMeshAgent* a, int maxFrames = 2000) {
    // Steps at least once, even for an agent with no path. Reaching maxFrames also returns
    // normally, so a caller must check hasPath() itself to know the walk ended.
    int frames = 0;
    do {
      host.Step(1);
      ++frames;
    } while (a->hasPath() && frames < maxFrames);
    return frames;
  }
  engine::HeadlessHost host;
  std::vector<unsigned char> bytes;
};

// A refused query must both return false and set the status to PathInvalid. The last two goals
// miss the mesh in different ways: one lies outside it sideways, the other is 30 above walkable
// floor.
TEST_F(Navigation, PathStatusByWhereTheEndsLie) {
  struct Case {
    const char* what;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
  };
  const Case cases[] = {
      {"around the wall", {-5, 0, -5}, {5, 0, -5}, true, NavMeshPathStatus::PathComplete},
      {"through the doorway", {-5, 0, 0}, {15, 0, 0}, true, NavMeshPathStatus::PathComplete},
      {"goal far off the mesh", {-5, 0, -5}, {60, 0, 60}, false, NavMeshPathStatus::PathInvalid},
      {"goal high above", {-5, 0, -5}, {-5, 30, -5}, false, NavMeshPathStatus::PathInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, path), c.found);
    EXPECT_EQ(path.status, c.status);
    if (c.found) {
      // A found path holds at least its start and its end.
      ASSERT_GE(path.corners.size(), 2u);
      EXPECT_NEAR(path.corners.back().x, c.to.x, 0.5f);
    }
  }
  // Around the wall the path bends past its open end at z = 6.
  NavMeshPath around;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, around));
  // Starts below any z in the scene, whose floor begins at -10, so the first corner always
  // replaces it.
  float maxZ = -100;
  for (const Vector3& c : around.corners) maxZ = std::max(maxZ, c.z);
  EXPECT_GT(maxZ, 6);
}

// The speed must come down to an exact zero, not a small remainder, so the velocity is compared
// with == and again five frames later.
TEST_F(Navigation, AgentWalksThereAndItsVelocitySettlesToExactlyZero) {
  NavMeshAgent* a = Walker({-5, 0, -5});
  a->speed = 6;
  a->acceleration = 40;
  host.Step(1);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({5, 0, -5}));
  host.Step(10);
  EXPECT_GT(glm::length(a->velocity()), 1.0f);
  WalkUntilStill(a);
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->velocity(), Vector3(0, 0, 0));
  EXPECT_LT(glm::distance(a->transform()->position(), Vector3(5, 0, -5)), 0.3f);
  host.Step(5);
  EXPECT_EQ(a->velocity(), Vector3(0, 0, 0));  // stays still
}

// The refused destination must leave no path behind. The accepted warp goes from the first yard to
// the second in one call, with no walk through the doorway.
TEST_F(Navigation, OffMeshDestinationIsRefusedAndWarpJumps) {
  NavMeshAgent* a = Walker({-5, 0, -5});
  host.Step(1);
  EXPECT_FALSE(a->SetDestination({60, 0, 60}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->Warp({60, 0, 60}));
  ASSERT_TRUE(a->Warp({15, 0, 5}));
  EXPECT_LT(glm::distance(a->transform()->position(), Vector3(15, 0, 5)), 0.3f);
  // Switched off the agent leaves the crowd; switched on it joins where it was put.
  a->setEnabled(false);
  a->transform()->setPosition({-8, 0, 8});
  a->setEnabled(true);
  host.Step(1);
  EXPECT_LT(glm::distance(a->transform()->position(), Vector3(-8, 0, 8)), 0.3f);
}

// The obstacle is centred on (8, 1, 0) with size 1 x 2 x 2, so it covers x = 7.5 to 8.5 and z = -1
// to 1, the whole doorway. A blocked goal still returns true, with a path marked partial, so
// callers must read the status as well. After the obstacle is disabled the next query is complete
// without a frame in between.
TEST_F(Navigation, AClosedDoorBlocksThePathAndOpeningItFreesIt) {
  engine::GameObject* door = engine::GameObject::Create("door");
  door->transform()->setPosition({8, 1, 0});
  auto* obstacle = door->AddComponent<engine::NavMeshObstacle>();
  obstacle->size = {1, 2, 2};
  host.Step(1);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {15, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  obstacle->setEnabled(false);
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {15, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST(NavigationData, BrokenDataLoadsNothing) {
  engine::HeadlessHost host;
  // Drops whatever mesh an earlier test in the same process left loaded, so loaded() below
  // reflects only the refused data.
  NavMesh::Unload();
  EXPECT_FALSE(NavMesh::Load({}));
  EXPECT_FALSE(NavMesh::Load({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(NavMesh::loaded());
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  engine::NavMeshData d;
  d.data = "not*base64";
  EXPECT_TRUE(d.Bytes().empty());
  // Seven bytes are two groups of three and one left over, so the round trip covers the short last
  // group of base64, along with a zero byte and values above 127.
  const std::vector<unsigned char> raw = {0, 1, 2, 250, 251, 252, 7};
  d.data = engine::NavMeshData::Encode(raw);
  EXPECT_EQ(d.Bytes(), raw);
  EXPECT_FALSE(engine::BakeNavMesh({}).error.empty());
}

}  // namespace
