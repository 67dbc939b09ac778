#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/widgets/squircle_image.h"
#include "app/widgets/superellipse_points.h"
#include "engine/core/runtime.h"
#include "engine/ui/triangulator.h"
#include "tests/engine/ui/ui_test_support.h"

namespace app::widgets::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using ui_test::MakeUi;
using ui_test::Rt;

class RoundedShapes : public ui_test::ScreenTest {
 protected:
  template <class T>
  T* Make(Vector2 size) {
    GameObject* g = MakeUi("Shape", nullptr);
    Rt(g)->sizeDelta = size;
    return g->AddComponent<T>();
  }
  void TearDown() override {
    for (auto* g : GameObject::FindObjectsOfType<engine::MeshGraphic>(true)) engine::DestroyImmediate(g->gameObject());
    ScreenTest::TearDown();
  }
};

float TriangleArea(const std::vector<Vector2>& v, const std::vector<int>& tris) {
  float area = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 a = v[size_t(tris[i])], b = v[size_t(tris[i + 1])], c = v[size_t(tris[i + 2])];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// The default outline: 31 first-quadrant points at exact multiples of 1/64, 128 in all, each
// quadrant an exact mirror of the first.
TEST_F(RoundedShapes, SquircleOutlineIsTheMirroredFirstQuadrant) {
  auto* s = Make<SquircleImage>({200, 100});
  s->mesh();
  const auto& p = s->points();
  ASSERT_EQ(p.size(), 128u);
  EXPECT_EQ(p[0], Vector2(0, 0.5f));
  for (int j = 1; j <= 31; ++j) EXPECT_FLOAT_EQ(p[size_t(j)].x, float(j) / 64) << j;
  EXPECT_EQ(p[32], Vector2(0.5f, 0));
  EXPECT_EQ(p[127], Vector2(-p[1].x, p[1].y));
  for (int j = 0; j <= 31; ++j) {
    EXPECT_EQ(p[size_t(33 + (31 - j))], Vector2(p[size_t(j)].x, -p[size_t(j)].y)) << j;  // fourth quadrant
  }
  EXPECT_EQ(p[64], Vector2(0, -0.5f));
  // n = 8 at x = 0.25: 0.5 * (1 - 0.5^8)^(1/8).
  EXPECT_NEAR(p[16].y, 0.5f * std::pow(1 - std::pow(0.5f, 8.0f), 1 / 8.0f), 1e-6);
  // Vertices are the points scaled by the rectangle; the triangles cover the outline.
  const auto& m = s->mesh();
  ASSERT_EQ(m.vertices.size(), 128u);
  EXPECT_EQ(m.vertices[0], Vector2(0, 50));
  EXPECT_EQ(m.uv0[0], Vector2(0.5f, 1));
  EXPECT_NEAR(TriangleArea(m.vertices, m.triangles), std::abs(engine::Triangulator::SignedArea(m.vertices)), 1e-1);
}

// Which cached triangulation serves which exponent, and that none is computed again.
TEST_F(RoundedShapes, SquircleChoosesItsFamilyByExponent) {
  struct Case {
    float multiplier, superness;
    bool drawn;
    bool star;
  };
  const Case cases[] = {{1, 8, true, false}, {1, 1, true, false}, {0.15f, 1, true, true},
                        {0.5f, 1, true, true}, {0.1f, 1, false, false}, {0, 8, false, false}};
  for (const Case& c : cases) {
    auto* s = Make<SquircleImage>({100, 100});
    s->MultiplayerSuperness = c.multiplier;
    s->superness = c.superness;
    const auto& m = s->mesh();
    EXPECT_EQ(!m.triangles.empty(), c.drawn) << c.multiplier * c.superness;
    EXPECT_EQ(s->triangulationCount(), 2);
    if (c.drawn) {
      float area = TriangleArea(m.vertices, m.triangles);
      EXPECT_NEAR(area, std::abs(engine::Triangulator::SignedArea(m.vertices)), 1.0f) << c.multiplier * c.superness;
      // A star-shaped outline encloses less than the inscribed diamond; a convex one more.
      EXPECT_EQ(area < 100 * 100 / 2.0f, c.star) << c.multiplier * c.superness;
    }
  }
}

TEST_F(RoundedShapes, SquircleResizedRebuildsWithoutTriangulatingAgain) {
  auto* s = Make<SquircleImage>({100, 100});
  s->mesh();
  Rt(s->gameObject())->sizeDelta = {300, 100};
  host.Step();
  EXPECT_EQ(s->mesh().vertices[0], Vector2(0, 50));
  EXPECT_EQ(s->mesh().vertices[32], Vector2(150, 0));
  EXPECT_EQ(s->triangulationCount(), 2);
  // A new step changes the point count, so the caches are computed again.
  s->levelOfDetail = 16;
  s->SetVerticesDirty();
  EXPECT_EQ(s->mesh().vertices.size(), 4u * 7 + 4);
  EXPECT_EQ(s->triangulationCount(), 4);
}

TEST_F(RoundedShapes, SuperellipsePointsFollowsItsChannels) {
  auto* s = Make<SuperellipsePoints>({100, 60});
  // Defaults: a = 1, step 1/4, n = 16; uv3 is zero, so every vertex sits at uv2.
  const auto& m = s->mesh();
  ASSERT_EQ(s->points().size(), 16u);
  EXPECT_EQ(s->points()[0], Vector2(0, 1));
  EXPECT_EQ(s->points()[4], Vector2(1, 0));
  for (const Vector2& v : m.vertices) EXPECT_EQ(v, Vector2(0, 0));
  s->uv3 = {0.5f, 0.5f};
  s->uv2 = {10, 20};
  s->uv4 = {1, 2, 3, 4};
  s->SetVerticesDirty();
  const auto& m2 = s->mesh();
  EXPECT_EQ(m2.vertices[0], Vector2(10, 50));
  EXPECT_EQ(m2.vertices[4], Vector2(60, 20));
  EXPECT_EQ(m2.normals[0], engine::Vector3(1, 2, 3));
  EXPECT_EQ(m2.uv3[0], Vector2(1, 2));
  EXPECT_FALSE(m2.triangles.empty());
  // A square-ish and a degenerate rectangle: still a closed outline, nothing to draw on zero size.
  Rt(s->gameObject())->sizeDelta = {0, 0};
  host.Step();
  for (const Vector2& v : s->mesh().vertices) EXPECT_EQ(v, Vector2(10, 20));
}

}  // namespace
}  // namespace app::widgets::test
