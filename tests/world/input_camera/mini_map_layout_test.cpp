// The town map window on the real content: its place panel keeps the description clear of the
// Go button at a 16:9, a 19.5:9 and a 4:3 screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_screen.h"

namespace {

using engine::GameObject;

struct Box {
  float x0, y0, x1, y1;
};
// Corners 0 and 2 lie diagonally opposite, so they are enough for the box as long as the rect is
// not rotated. Both boxes come out in the same world space and can be compared directly.
Box BoxOf(GameObject* g) {
  engine::Vector3 c[4];
  dynamic_cast<engine::RectTransform*>(g->transform())->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class MiniMapLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::Reset();
    // The host is built without a content path here, so the root is set by hand before the window
    // is loaded.
    engine::Resources::SetContentRoot(std::string(KL_SOURCE_DIR) + "/content");
  }
  void TearDown() override {
    engine::UiScreen::Reset();
    engine::Resources::Reset();
  }
  engine::HeadlessHost host;
};

TEST_F(MiniMapLayout, ThePlaceDescriptionStaysBesideTheGoButton) {
  struct Shape {
    float width, height;
  };
  // Against the 1920x1080 reference, 1280x720 gives 2/3 on both axes. 1560x720 gives about 0.81 by
  // width and 960x720 gives 0.5, both against 0.67 by height, so there the match weight matters.
  for (const Shape& s : {Shape{1280, 720}, Shape{1560, 720}, Shape{960, 720}}) {
    engine::UiScreen::SetSize(s.width, s.height);
    // The town's screen canvas, as its window creator's windows sit in it.
    GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    GameObject* window = engine::Instantiate(engine::Resources::Load<GameObject>("Town/Windows/Mini Map"), canvas);
    ASSERT_NE(window, nullptr);
    host.Step(2);
    GameObject* description = window->FindPath("Confirm/Description");
    GameObject* go = window->FindPath("Confirm/Go Button");
    ASSERT_NE(description, nullptr);
    ASSERT_NE(go, nullptr);
    const Box d = BoxOf(description), b = BoxOf(go);
    // A gap on one axis is enough, and touching edges count as apart: a description ending at x
    // 300 clears a button starting at 300.
    const bool apart = d.x1 <= b.x0 || b.x1 <= d.x0 || d.y1 <= b.y0 || b.y1 <= d.y0;
    EXPECT_TRUE(apart) << "at " << s.width << "x" << s.height << " the description runs under the Go button";
    // The next size starts with a canvas of its own.
    engine::Runtime::DestroyImmediate(canvas);
  }
}

}  // namespace
