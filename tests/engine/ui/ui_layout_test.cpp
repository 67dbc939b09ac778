/*
 * Checks the sizes and positions that layout code gives to rects. Each table case builds a small
 * hierarchy, sets the inputs, runs layout through host.Step or LayoutRebuilder::ForceRebuild, and
 * compares the resulting rects or corners. Objects are destroyed after each case so that they
 * cannot affect the next one. The last test counts mesh rebuilds to show that a graphic is rebuilt
 * when dirty or resized and not on each frame.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

class UiLayout : public ui_test::ScreenTest {};

using ui_test::MakeUi;
using ui_test::Rt;

TEST_F(UiLayout, ScalerSetsRootCanvasRect) {
  // On 1600x600 the width ratio is 2 and the height ratio 1. Match 0 takes the width's, 1 the
  // height's, and 0.5 blends them to sqrt(2 * 1) = 1.414. The canvas size is the screen divided by
  // that scale.
  struct Case { Vector2 screen; float match; Vector2 expectSize; };
  // Reference 800x600.
  for (Case c : {Case{{1600, 1200}, 0, {800, 600}}, Case{{1600, 600}, 0, {800, 300}}, Case{{1600, 600}, 1, {1600, 600}},
                 Case{{1600, 600}, 0.5f, {1600 / 1.41421356f, 600 / 1.41421356f}}}) {
    // The screen size has to be in place before the step that lays out the canvas.
    UiScreen::SetSize(c.screen.x, c.screen.y);
    GameObject* g = MakeUi("Canvas", nullptr);
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = c.match;
    g->AddComponent<Canvas>();
    host.Step();
    Vector2 size = Rt(g)->rect().size();
    EXPECT_NEAR(size.x, c.expectSize.x, 0.01) << c.match;
    EXPECT_NEAR(size.y, c.expectSize.y, 0.01) << c.match;
    Vector3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right. The rect is in scaled units, but the
    // world corners must still span the real screen.
    Rt(g)->GetWorldCorners(corners);  // the canvas covers the screen in pixels
    EXPECT_NEAR(corners[0].x, 0, 0.01);
    EXPECT_NEAR(corners[2].x, c.screen.x, 0.01);
    EXPECT_NEAR(corners[2].y, c.screen.y, 0.01);
    Runtime::DestroyImmediate(g);
  }
}

TEST_F(UiLayout, GridPlacesCellsFromCorner) {
  // A column step is 50 + 10 and a row step 40 + 5, so the second cells start at 70 and 55.
  // UpperRight reverses the order inside the block but does not move the block: the first cell is
  // at 130, the third column, not at 230 - 10 - 50 = 170.
  struct Case { GridCorner corner; GridAxis axis; std::vector<Vector2> topLefts; };
  // Group 230x120, cells 50x40, spacing 10x5, padding 10: flexible fits 3 columns or 2 rows.
  std::vector<Case> cases{
      {GridCorner::UpperLeft, GridAxis::Horizontal, {{10, 10}, {70, 10}, {130, 10}, {10, 55}}},
      {GridCorner::UpperRight, GridAxis::Horizontal, {{130, 10}, {70, 10}, {10, 10}, {130, 55}}},
      {GridCorner::UpperLeft, GridAxis::Vertical, {{10, 10}, {10, 55}, {70, 10}, {70, 55}}},
  };
  for (const Case& c : cases) {
    GameObject* root = MakeUi("Root", nullptr);
    Rt(root)->sizeDelta = {230, 120};
    auto* grid = root->AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 10, 10};
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(Rt(MakeUi("K", root)));
    // Lays out at once, so no frame has to be stepped.
    LayoutRebuilder::ForceRebuild(Rt(root));
    Rect pr = Rt(root)->rect();
    for (size_t i = 0; i < kids.size(); ++i) {
      Vector3 corners[4];
      kids[i]->GetWorldCorners(corners);
      // Corner 1 is the top left. It is brought into the root's space, where y points up, so the
      // distance from the top is the root's top edge minus the corner's y.
      Vector3 tl = Rt(root)->InverseTransformPoint(corners[1]);
      EXPECT_NEAR(tl.x - pr.x, c.topLefts[i].x, 1e-3) << i;
      EXPECT_NEAR(pr.y + pr.height - tl.y, c.topLefts[i].y, 1e-3) << i;
      EXPECT_NEAR(kids[i]->rect().width, 50, 1e-3);
    }
    Runtime::DestroyImmediate(root);
  }
}

TEST_F(UiLayout, TextPreferredSizeAndContentFitter) {
  GameObject* g = MakeUi("Label", nullptr);
  Rt(g)->sizeDelta = {100, 10};
  auto* t = g->AddComponent<Text>();
  t->fontSize = 20;
  // Preferred width ignores wrapping: "hello big world" is 150 either way, but wrapped it takes
  // two lines, 2 * 24 = 48. A word of 25 letters is broken at 10, giving three lines. Tags take no
  // space, and Cyrillic counts by character, not by byte: six letters are 60.
  struct Case { std::string text; bool wrap; float w; float h; };
  // 10 px per character, 24 px per line, 10 characters fit in the 100 px rect.
  for (Case c : {Case{"abcd", true, 40, 24}, Case{"<color=#FF0000>abcd</color>", true, 40, 24},
                 Case{"hello big world", true, 150, 48}, Case{"hello big world", false, 150, 24},
                 Case{"abcdefghijklmnopqrstuvwxy", true, 250, 72},
                 Case{"ab\ncdef", true, 40, 48}, Case{"Привет", true, 60, 24}}) {
    t->setText(c.text);
    t->wrapping = c.wrap;
    EXPECT_FLOAT_EQ(t->preferredWidth(), c.w) << c.text;
    EXPECT_FLOAT_EQ(t->preferredHeight(), c.h) << c.text;
  }
  EXPECT_EQ(t->text(), "Привет");
  t->setText("<color=red>hi</color>");
  EXPECT_EQ(t->text(), "<color=red>hi</color>");  // tags stay in the text
  EXPECT_EQ(t->visibleLength(), 2u);

  auto* fit = g->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuild(Rt(g));
  // Two visible characters make 20. The vertical fit was left alone, so the height keeps its 10.
  EXPECT_FLOAT_EQ(Rt(g)->rect().width, 20);
  EXPECT_FLOAT_EQ(Rt(g)->rect().height, 10);
}

TEST_F(UiLayout, AspectRatioFitterModes) {
  // The ratio is width over height. A width of 100 gives a height of 50, and a height of 100 a
  // width of 200. Fitting takes the largest 2:1 rect inside the parent, 200x100; enveloping takes
  // the smallest one that covers it, 400x200.
  struct Case { AspectMode mode; Vector2 expect; };
  // Parent 400x100, own 100x100, ratio 2:1.
  for (Case c : {Case{AspectMode::WidthControlsHeight, {100, 50}}, Case{AspectMode::HeightControlsWidth, {200, 100}},
                 Case{AspectMode::FitInParent, {200, 100}}, Case{AspectMode::EnvelopeParent, {400, 200}}}) {
    GameObject* parent = MakeUi("P", nullptr);
    Rt(parent)->sizeDelta = {400, 100};
    GameObject* g = MakeUi("G", parent);
    Rt(g)->sizeDelta = {100, 100};
    auto* f = g->AddComponent<AspectRatioFitter>();
    f->aspectMode = c.mode;
    f->aspectRatio = 2;
    // The rebuild starts at the parent and has to reach the fitter on the child.
    LayoutRebuilder::ForceRebuild(Rt(parent));
    Vector2 s = Rt(g)->rect().size();
    EXPECT_NEAR(s.x, c.expect.x, 1e-3) << int(c.mode);
    EXPECT_NEAR(s.y, c.expect.y, 1e-3) << int(c.mode);
    Runtime::DestroyImmediate(parent);
  }
}

// Counts the size callbacks, so the test can tell a resize from a plain rebuild.
class CountingMesh : public MeshGraphic {
  KL_COMPONENT(CountingMesh, MeshGraphic)
 public:
  int sizeChanges = 0;

 protected:
  void OnRectSizeChanged() override { ++sizeChanges; }
};

TEST_F(UiLayout, MeshGraphicRebuildsWhenDirtyOrResized) {
  GameObject* g = MakeUi("M", nullptr);
  Rt(g)->sizeDelta = {10, 20};
  auto* m = g->AddComponent<CountingMesh>();
  // Asking for the mesh builds it, so the vertices are there before the first frame.
  const UiMesh& mesh = m->mesh();
  EXPECT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // The rect is centred on its pivot, so the top right corner of 10x20 is (5, 10).
  EXPECT_EQ(mesh.vertices[2], Vector2(5, 10));
  host.Step(3);
  // Three idle frames add no rebuild to the one made by mesh().
  EXPECT_EQ(m->rebuildCount(), 1);
  Rt(g)->sizeDelta = {30, 20};
  host.Step();
  EXPECT_EQ(m->rebuildCount(), 2);
  EXPECT_EQ(m->sizeChanges, 1);
  // This marks the mesh; the next mesh() call rebuilds it without waiting for a frame.
  m->SetVerticesDirty();
  m->mesh();
  EXPECT_EQ(m->rebuildCount(), 3);
}

}  // namespace
