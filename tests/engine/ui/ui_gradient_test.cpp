// The gradient effect: the factor each vertex of a graphic's rectangle is multiplied by, along
// its angle, with the rectangle's aspect, the ratio's clamp, and a mesh shaded vertex by vertex.
#include <gtest/gtest.h>

#include "engine/ui/mesh_graphic.h"
#include "engine/ui/ui_gradient.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

class Gradient : public ui_test::ScreenTest {
 protected:
  UIGradient* Make(float angle, float ratio = 1, bool ignoreRatio = false) {
    auto* g = ui_test::MakeUi("Panel", nullptr)->AddComponent<UIGradient>();
    g->mColor1 = {1, 0, 0, 1};  // red at 1
    g->mColor2 = {0, 0, 1, 0.5f};  // half-clear blue at 0
    g->Angle = angle;
    g->Ratio = ratio;
    g->mIgnoreRatio = ignoreRatio;
    return g;
  }
  static void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
  }
};

TEST_F(Gradient, EachVertexTakesTheBlendAtItsPlaceAlongTheAngle) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f}, mid{0.5f, 0, 0.5f, 0.75f};
  const Rect wide{-200, -50, 400, 100};  // four times as wide as high
  struct Case {
    float angle, ratio;
    bool ignoreRatio;
    Vector2 at;
    Color want;
    const char* what;
  } cases[] = {
      {0, 1, false, {-200, -50}, blue, "angle 0: the bottom edge is colour 2"},
      {0, 1, false, {200, 50}, red, "angle 0: the top edge is colour 1"},
      {0, 1, false, {0, 0}, mid, "angle 0: the middle is half way"},
      {0, 1, false, {-200, 0}, mid, "angle 0: x does not matter"},
      {90, 1, false, {-200, 50}, blue, "angle 90: the left edge is colour 2"},
      {90, 1, false, {200, -50}, red, "angle 90: the right edge is colour 1"},
      {0, 2, false, {0, 0}, red, "ratio 2: from the middle up all colour 1"},
      {0, 2, false, {0, -25}, mid, "ratio 2: a quarter up is half way"},
      {0, 0.5f, false, {0, 50}, mid, "ratio 0.5: the top edge is only half way"},
      // 45 degrees on a 4:1 rectangle: d = (cos 45 / 4, sin 45) normalised = (0.2425, 0.9701);
      // the top-left corner, a half to the left and a half up, reads 0.5 + 0.5 (d.x - d.y).
      {45, 1, false, {-200, 50}, Color::Lerp(blue, red, 0.5f + 0.5f * (0.24253563f - 0.9701425f)), "45 degrees with the aspect"},
      {45, 1, true, {-200, 50}, mid, "45 degrees ignoring the aspect: the top-left corner is half way"},
      {45, 1, true, {200, 50}, red, "ignoring the aspect: the top-right corner is clamped at 1"},
  };
  for (const Case& c : cases) ExpectColor(Make(c.angle, c.ratio, c.ignoreRatio)->Factor(wide, c.at), c.want, c.what);
}

TEST_F(Gradient, AMeshIsShadedVertexByVertexOverItsOwnColours) {
  UIGradient* g = Make(0);
  UiMesh mesh;
  mesh.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  mesh.colors = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  g->ModifyMesh(mesh, Rect{0, 0, 10, 10});
  ExpectColor(mesh.colors[0], {0, 0, 1, 0.5f}, "bottom-left");
  ExpectColor(mesh.colors[1], {0, 0, 0.5f, 0.5f}, "bottom-right over its own grey");
  ExpectColor(mesh.colors[2], {1, 0, 0, 1}, "top-right");
  UiMesh bare;  // vertices without colours start white
  bare.vertices = {{0, 10}};
  g->ModifyMesh(bare, Rect{0, 0, 10, 10});
  ASSERT_EQ(bare.colors.size(), 1u);
  ExpectColor(bare.colors[0], {1, 0, 0, 1}, "white under the gradient");
}

TEST_F(Gradient, OnlyAnActiveGradientShades) {
  UIGradient* g = Make(0);
  EXPECT_EQ(UIGradient::ActiveOn(*g), g);
  g->setEnabled(false);
  EXPECT_EQ(UIGradient::ActiveOn(*g), nullptr);
  const Rect flat{0, 0, 0, 0};  // a rectangle of no size reads its middle, not a division by zero
  g->setEnabled(true);
  ExpectColor(g->Factor(flat, {0, 0}), {0.5f, 0, 0.5f, 0.75f}, "no size");
}

}  // namespace
