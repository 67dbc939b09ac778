// A UI rect mask clips what is drawn below it to its rect on the desktop, nested masks to their
// overlap, and a scrolled list or a moved mask draws what a fresh frame shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

RectTransform* UiChild(GameObject* parent, const char* name, Vector2 size, Vector2 at) {
  GameObject* g = GameObject::Attach(GameObject::CreateDetached(name, true), parent);
  auto* rt = dynamic_cast<RectTransform*>(g->transform());
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return rt;
}

bool Red(Rgba c) { return c.r > 180 && c.g < 90 && c.b < 90; }

TEST(RectMask, DrawsOnlyInsideItsRectAndStaysTrueWhileTheListScrolls) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->setTag("MainCamera");
  camObject->transform()->setPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};

  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  // The view: x 100..220, y 60..120 (from the bottom); the list far larger than it.
  RectTransform* view = UiChild(canvas, "View", {120, 60}, {0, 0});
  auto* mask = view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* list = UiChild(view->gameObject(), "List", {300, 160}, {0, 0});
  list->gameObject()->AddComponent<engine::Image>()->color = {0.9f, 0.1f, 0.1f, 1};

  auto frame = [&] {
    desktop.RunFrame(1.0 / 60);
    return desktop.ReadPixels();
  };
  // Whether the list shows at a pixel counted from the bottom left.
  auto shows = [](const Bitmap& b, int x, int y) { return Red(b.At(x, b.Height() - 1 - y)); };

  Bitmap b = frame();
  EXPECT_TRUE(shows(b, 160, 90));
  EXPECT_TRUE(shows(b, 102, 62));
  EXPECT_TRUE(shows(b, 217, 117));
  for (auto [x, y] : std::vector<std::pair<int, int>>{{97, 90}, {223, 90}, {160, 57}, {160, 123}, {20, 20}})
    EXPECT_FALSE(shows(b, x, y)) << "drawn outside the mask at " << x << "," << y;

  // A second mask inside the first: only their overlap, x 160..220, y 60..120 of the view, shows.
  RectTransform* inner = UiChild(view->gameObject(), "Inner", {120, 100}, {60, 0});
  inner->gameObject()->AddComponent<RectMask2D>();
  list->SetParent(inner, true);
  b = frame();
  EXPECT_TRUE(shows(b, 190, 90));
  EXPECT_FALSE(shows(b, 140, 90)) << "the inner mask let through what it clips";
  EXPECT_FALSE(shows(b, 190, 125)) << "the outer mask let through what it clips";
  list->SetParent(view, true);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"the list scrolls", [&] { list->anchoredPosition = {0, 70}; }},
      {"the list scrolls past its picture's end", [&] { list->anchoredPosition = {0, 130}; }},
      {"the list scrolls back", [&] { list->anchoredPosition = {0, 0}; }},
      {"the mask moves, the list stays", [&] {
         Vector3 p = list->position();
         view->anchoredPosition = {-60, -40};
         list->setPosition(p);
       }},
      {"the mask switched off", [&] { mask->setEnabled(false); }},
      {"the mask back on", [&] { mask->setEnabled(true); }},
  };
  Bitmap before = frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) before = frame();
    c.change();
    Bitmap shown = frame();
    desktop.Invalidate();
    Bitmap fresh = frame();
    EXPECT_TRUE(shown.Pixels() == fresh.Pixels()) << "the picture differs from one drawn afresh";
    EXPECT_FALSE(shown.Pixels() == before.Pixels()) << "the change does not show";
  }
  // Now the view is x 40..160, y 20..80, over the list's x 10..310, y 10..170.
  b = frame();
  EXPECT_TRUE(shows(b, 100, 60));
  EXPECT_FALSE(shows(b, 100, 90)) << "drawn above the moved mask";
  EXPECT_FALSE(shows(b, 30, 60)) << "drawn left of the moved mask";

  // A mask scaled far past any screen clips nothing of a list scaled back to its size.
  view->setLocalScale({1e30f, 1e30f, 1});
  list->setLocalScale({1e-30f, 1e-30f, 1});
  list->anchoredPosition = {0, 0};
  b = frame();
  EXPECT_TRUE(shows(b, 100, 60));
  EXPECT_TRUE(shows(b, 230, 120)) << "the huge mask clipped its list";
  desktop.Close();
}

}  // namespace
