/*
 * Covers the remaining render components: lines, meshes, perspective draw order and named post
 * effects. Geometry is set directly on components and compared with hand-worked positions and
 * bounds, without stepping the host. Post effect switches are static, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"

using namespace engine;

namespace {

class RenderParts : public ::testing::Test {
 protected:
  void TearDown() override { PostEffects::Reset(); }
  HeadlessHost host{"", 0.1};
};

TEST_F(RenderParts, LineInLocalSpaceFollowsTheTransform) {
  GameObject* g = GameObject::Create("line");
  g->transform()->setPosition({10, 0, 0});
  auto* line = g->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {2, 4, 0}};
  line->startWidth = 1;
  line->endWidth = 3;
  line->startColor = Color::black();
  line->endColor = Color::white();
  EXPECT_EQ(line->WorldPositions()[1], Vector3(2, 4, 0)) << "world space by default";
  line->useWorldSpace = false;
  // In local space the object's position is added: 10 + 2 = 12.
  EXPECT_EQ(line->WorldPositions()[1], Vector3(12, 4, 0));
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
  EXPECT_FLOAT_EQ(line->ColorAt(0.25f).r, 0.25f);
  // The points run from (10, 0, 0) to (12, 4, 0), and half the widest width is 1.5. That margin is
  // added on every axis, z included.
  Bounds b = line->bounds();
  EXPECT_EQ(b.min(), Vector3(8.5f, -1.5f, -1.5f)) << "grown by half the widest width";
  EXPECT_EQ(b.max(), Vector3(13.5f, 5.5f, 1.5f));
  LogCapture log;
  // Only indices 0 and 1 exist. A write past the end must be logged and must not lengthen the
  // line.
  line->SetPosition(5, {1, 1, 1});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(RenderParts, MeshRendererBoundsAndColour) {
  GameObject* g = GameObject::Create("house");
  g->transform()->setPosition({0, 0, 5});
  g->transform()->setLocalScale({2, 2, 2});
  auto* mr = g->AddComponent<MeshRenderer>();
  EXPECT_FALSE(mr->HasContent()) << "no filter yet";
  auto* mf = g->AddComponent<MeshFilter>();
  // The second triangle names vertex 7 of a mesh with three, so it must be dropped while the first
  // one survives.
  mf->mesh = Mesh::Create({{-1, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {0, 1, 2, 0, 1, 7});
  mr->materialColor = Color::red();
  EXPECT_TRUE(mr->HasContent());
  // Scale comes before position: z from 0 to 1 becomes 0 to 2, then 5 to 7.
  Bounds b = mr->bounds();
  EXPECT_EQ(b.min(), Vector3(-2, 0, 5));
  EXPECT_EQ(b.max(), Vector3(2, 2, 7));
  LogCapture log;
  EXPECT_EQ(mf->mesh->ValidTriangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(log.Lines().empty()) << "the broken triangle is reported";
}

TEST_F(RenderParts, PerspectiveDrawOrderIsFarthestFromCameraFirst) {
  GameObject* cg = GameObject::Create("cam");
  // The tag lets Camera::main() find this camera.
  cg->setTag("MainCamera");
  cg->AddComponent<Camera>();  // perspective at the origin looking +Z
  // One vertex and no triangles are enough to get a renderer into the list.
  Ref<Mesh> m = Mesh::Create({Vector3(0, 0, 0)}, {});
  auto add = [&](const char* name, Vector3 pos) {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(pos);
    g->AddComponent<MeshFilter>()->mesh = m;
    g->AddComponent<MeshRenderer>();
  };
  add("near", {0, 0, 3});
  add("side", {8, 0, 1});  // distance 8.06: farther than "near" though its z is smaller
  add("far", {0, 0, 10});
  std::vector<std::string> names;
  for (Renderer* r : BuildDrawList()) names.push_back(r->name());
  // Distances are 10, 8.06 and 3. Sorting by z alone would put "side", at z = 1, last.
  EXPECT_EQ(names, (std::vector<std::string>{"far", "side", "near"}));
}

TEST_F(RenderParts, PostEffectSwitches) {
  EXPECT_FALSE(PostEffects::IsEnabled("Outline"));
  PostEffects::SetEnabled("Outline", true);
  PostEffects::SetEnabled("Bloom", true);
  EXPECT_TRUE(PostEffects::IsEnabled("Outline"));
  PostEffects::SetEnabled("Bloom", false);
  EXPECT_EQ(PostEffects::EnabledNames(), std::vector<std::string>{"Outline"});
}

}  // namespace
