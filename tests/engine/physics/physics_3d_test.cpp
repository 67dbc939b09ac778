/*
 * Checks ray casts, a box overlap query and trigger events against hand-worked geometry. The
 * queries are asked right after the colliders are built, without a simulation step, while the
 * trigger test moves a body by hand and steps the host to deliver events. Objects live in a global
 * runtime shared by the rows of the ray table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_3d.h"
#include "engine/physics/physics_3d.h"
#include "engine/physics/rigidbody_3d.h"
#include "listeners.h"

using namespace engine;
using physics_test::Listener3D;
using Strings = std::vector<std::string>;

namespace {

class Physics3DTest : public ::testing::Test {
 protected:
  HeadlessHost host;

  template <class C>
  C* Make(const std::string& name, Vector3 pos, Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(pos);
    g->transform()->setEulerAngles(euler);
    g->transform()->setLocalScale(scale);
    return g->AddComponent<C>();
  }
};

// Distance and normal are read only when a hit is expected, and a zero normal means the normal is
// not checked.
struct RayCase {
  const char* name;
  int shape;  // 0 box, 1 sphere, 2 plane, 3 mesh
  Vector3 pos, euler, scale;
  Ray ray;
  bool hit;
  float distance;
  Vector3 normal;
};

TEST_F(Physics3DTest, RaycastMeetsEachShapeWhereItIs) {
  // The turned box points an edge at the ray, sqrt(2) from its centre, so the hit comes at 10 -
  // 1.414 = 8.586. An edge has no single normal.
  const float diag = 10 - std::sqrt(2.0f);
  // The sphere hit at 8 has radius 2 along z although its z scale is 1, so the largest scale
  // decides. The plane is finite: hit at x = 2, missed at x = 6.
  const std::vector<RayCase> cases{
      {"box", 0, {0, 0, 10}, {0, 0, 0}, {2, 2, 2}, {{0, 0, 0}, {0, 0, 1}}, true, 9, {0, 0, -1}},
      {"box turned 45", 0, {0, 0, 10}, {0, 45, 0}, {2, 2, 2}, {{0, 0, 0}, {0, 0, 1}}, true, diag, {0, 0, 0}},
      {"box from above", 0, {0, 0, 0}, {0, 0, 0}, {4, 1, 4}, {{1, 10, 1}, {0, -1, 0}}, true, 9.5f, {0, 1, 0}},
      {"box missed", 0, {3, 0, 10}, {0, 0, 0}, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
      {"box behind", 0, {0, 0, -10}, {0, 0, 0}, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
      {"sphere scaled", 1, {0, 0, 10}, {0, 0, 0}, {1, 4, 1}, {{0, 0, 0}, {0, 0, 1}}, true, 8, {0, 0, -1}},
      {"plane", 2, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{2, 5, 2}, {0, -1, 0}}, true, 5, {0, 1, 0}},
      {"plane from below", 2, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{2, -3, 2}, {0, 1, 0}}, true, 3, {0, -1, 0}},
      {"plane past its edge", 2, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{6, 5, 0}, {0, -1, 0}}, false, 0, {}},
      {"mesh", 3, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {{0.2f, 0.2f, 0}, {0, 0, 1}}, true, 5, {0, 0, -1}},
      {"mesh outside triangle", 3, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {{0.9f, 0.9f, 0}, {0, 0, 1}}, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, a collider from an earlier row could still stand in the ray's way.
    Runtime::Reset();
    Collider* col = nullptr;
    switch (c.shape) {
      case 0: col = Make<BoxCollider>("Box", c.pos, c.euler, c.scale); break;
      case 1: col = Make<SphereCollider>("Sphere", c.pos, c.euler, c.scale); break;
      case 2: col = Make<PlaneCollider>("Plane", c.pos, c.euler, c.scale); break;
      case 3: {
        auto* m = Make<MeshCollider>("Mesh", c.pos, c.euler, c.scale);
        // This winding gives the normal (0, 0, -1), facing the ray. A point is inside while x + y
        // <= 1: 0.2 + 0.2 passes, 0.9 + 0.9 does not.
        m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        m->triangles = {0, 1, 2};
        col = m;
        break;
      }
    }
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(hit.collider, col);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
    if (glm::length(c.normal) > 0) {
      EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    }
    // A limit just short of the surface must turn the same hit into a miss.
    EXPECT_FALSE(Physics::Raycast(c.ray, hit, c.distance - 0.01f));
  }
}

TEST_F(Physics3DTest, RaycastAllOrdersHitsAndFiltersLayersAndTriggers) {
  auto* far = Make<BoxCollider>("Far", {0, 0, 9});
  auto* near = Make<SphereCollider>("Near", {0, 0, 3});
  auto* zone = Make<BoxCollider>("Zone", {0, 0, 6});
  zone->isTrigger = true;
  auto* ignored = Make<BoxCollider>("Ignored", {0, 0, 1});
  ignored->gameObject()->setLayer(2);
  Ray ray{{0, 0, 0}, {0, 0, 2}};
  auto hits = Physics::RaycastAll(ray);
  // By default the query leaves out triggers and layer 2, so the boxes at z = 6 and z = 1 are
  // missing.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, far);
  auto withTriggers = Physics::RaycastAll(ray, Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(withTriggers.size(), 4u);
  EXPECT_EQ(withTriggers[0].collider, ignored);
  EXPECT_EQ(withTriggers[2].collider, zone);
  near->setEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, far);
  // The far box starts at z = 8.5. The probe reaches 8.6 + 0.167 = 8.767 here, but only 8.367 from
  // 8.2 on the next line.
  EXPECT_TRUE(Physics::CheckBox({0, 0, 8.6f}, {1.0f / 6, 1.0f / 6, 1.0f / 6}));
  EXPECT_FALSE(Physics::CheckBox({0, 0, 8.2f}, {1.0f / 6, 1.0f / 6, 1.0f / 6}));
}

TEST_F(Physics3DTest, TriggerEnterAndExitNeedAMovingBody) {
  auto* sphere = Make<SphereCollider>("Quest", {0, 0, 0});
  sphere->isTrigger = true;
  sphere->radius = 1;
  auto* sphereLog = sphere->gameObject()->AddComponent<Listener3D>();
  auto* wall = Make<BoxCollider>("Wall", {0.5f, 0, 0});  // static against static: silent
  wall->gameObject()->setTag("Wall");
  auto* player = Make<BoxCollider>("Player", {5, 0, 0});
  player->gameObject()->setTag("Person");
  player->gameObject()->AddComponent<Rigidbody>();
  auto* playerLog = player->gameObject()->AddComponent<Listener3D>();
  host.StepSeconds(0.1);
  EXPECT_TRUE(sphereLog->log.empty());

  player->transform()->setPosition({1.4f, 0, 0});  // box face at 0.9: inside the sphere
  host.StepSeconds(0.1);
  EXPECT_EQ(sphereLog->log, Strings{"enter:Person"});
  // The player also overlaps the wall, from 0.9 to 1.0, but the wall is no trigger and adds no
  // entry.
  EXPECT_EQ(playerLog->log, Strings{"enter:Untagged"});

  player->transform()->setEulerAngles({0, 45, 0});  // a corner reaches in further: still inside
  // Turned, the box reaches 1.6 - 0.707 = 0.893, inside radius 1. Unturned it would stop at 1.1
  // and cause an exit.
  player->transform()->setPosition({1.6f, 0, 0});
  host.StepSeconds(0.1);
  EXPECT_EQ(sphereLog->log.size(), 1u);

  player->transform()->setPosition({3, 0, 0});
  host.StepSeconds(0.1);
  EXPECT_EQ(sphereLog->log, (Strings{"enter:Person", "exit:Person"}));

  player->transform()->setPosition({0, 0, 0});
  host.StepSeconds(0.1);
  // Disabling the trigger must send the exit at once: no step follows before the log is read.
  sphere->setEnabled(false);
  EXPECT_EQ(playerLog->log, (Strings{"enter:Untagged", "exit:Untagged", "enter:Untagged", "exit:Untagged"}));
}

}  // namespace
