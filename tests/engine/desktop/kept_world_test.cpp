// The desktop host keeps the picture of the world's lit meshes while the camera and the sun stay,
// and draws again only around what changed: a mesh moved, turned, recoloured, made or destroyed,
// a see-through one, a caster out of sight whose shadow falls into the view. Every such frame
// shows what a frame drawn afresh shows, and a small change draws a small part of the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

using test::Block;
using test::Cube;

class KeptWorld : public ::testing::TestWithParam<ShadowQuality> {
 protected:
  void SetUp() override {
    Device::Platform().SetShadows(GetParam());
    ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
    camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 6, -8});
    camera->transform()->LookAt({0, 0, 0});
    camera->AddComponent<Camera>()->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
    GameObject* sun = GameObject::Create("Sun");
    // Down and towards +x: a tall caster left of the view throws its shadow into it.
    sun->transform()->setRotation(EulerToQuaternion({45, 90, 0}));
    sun->AddComponent<Light>()->shadows = LightShadows::Soft;
  }
  void TearDown() override {
    desktop.Close();
    Device::Reset();
  }
  Bitmap Frame() {
    desktop.RunFrame(1.0 / 60);
    return desktop.ReadPixels();
  }
  // One change: the frame that shows it, the same frame drawn afresh, and how much of `counter`
  // (pixels drawn or copied) the kept frame cost.
  struct Step {
    Bitmap shown, fresh;
    uint64_t part;
  };
  template <class Change, class Counter>
  Step ShowAndRedraw(Change&& change, Counter&& counter) {
    change();
    const uint64_t at = counter();
    Step step{Frame(), {}, 0};
    step.part = counter() - at;
    desktop.Invalidate();
    step.fresh = Frame();
    return step;
  }

  HeadlessHost host;
  DesktopHost desktop;
  GameObject* camera = nullptr;
};

TEST_P(KeptWorld, EveryChangeShowsWhatAFreshFrameShowsAndASmallOneDrawsLittle) {
  Mesh* cube = Cube();
  Block(cube, "Ground", {0, -0.1f, 0}, {40, 0.2f, 40}, {0.4f, 0.8f, 0.4f, 1});
  Block(cube, "House", {3, 1, 2}, {2, 2, 2}, {0.9f, 0.9f, 0.8f, 1});
  GameObject* car = Block(cube, "Car", {-2, 0.5f, -1}, {1.5f, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
  GameObject* pillar = Block(cube, "Pillar out of sight", {-16, 5, 0}, {1, 10, 1}, {0.6f, 0.6f, 0.6f, 1});
  GameObject* glass = Block(cube, "Glass", {1, 1, -2}, {1, 2, 0.2f}, {0.2f, 0.4f, 1, 0.5f});
  GameObject* added = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool small;  // a small part of the frame is drawn again
  };
  const std::vector<Case> cases = {
      {"a mesh moves", [&] { car->transform()->setPosition({-1.5f, 0.5f, -1}); }, true},
      {"a mesh turns", [&] { car->transform()->setRotation(EulerToQuaternion({0, 30, 0})); }, true},
      {"a mesh's colour", [&] { car->GetComponent<MeshRenderer>()->materialColor = {0.2f, 0.2f, 0.9f, 1}; }, true},
      {"a caster out of sight moves its shadow", [&] { pillar->transform()->setPosition({-16, 5, 1.5f}); }, false},
      {"a see-through mesh moves", [&] { glass->transform()->setPosition({0.5f, 1, -2}); }, true},
      {"a mesh made", [&] { added = Block(cube, "Added", {0, 0.5f, 1}, {1, 1, 1}, {1, 0.8f, 0.1f, 1}); }, true},
      {"a mesh destroyed", [&] { Destroy(added); }, true},
      {"a mesh switched off", [&] { car->SetActive(false); }, true},
      {"the camera moves", [&] { camera->transform()->setPosition({0.5f, 6, -8}); }, false},
      {"a mesh moves after the camera", [&] { glass->transform()->setPosition({0, 1, -2}); }, true},
  };
  Bitmap before = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) before = Frame();
    const auto [shown, fresh, part] = ShowAndRedraw(c.change, [&] { return desktop.worldPixelsDrawn(); });
    ASSERT_FALSE(shown.Empty());
    EXPECT_TRUE(shown.Pixels() == fresh.Pixels()) << "the picture differs from one drawn afresh";
    if (GetParam() != ShadowQuality::Disable || std::string(c.what).find("shadow") == std::string::npos)
      EXPECT_FALSE(shown.Pixels() == before.Pixels()) << "the change does not show";
    if (c.small) EXPECT_LT(part, uint64_t(kW * kH / 3)) << "a small change drew " << part << " pixels";
    before = fresh;
  }
  // A mesh moving frame after frame: the shadow map is drawn again only around it.
  car->SetActive(true);
  for (int i = 0; i < 3; ++i) Frame();
  Bitmap shown;
  for (int i = 0; i < 6; ++i) {
    car->transform()->setPosition({-2.5f + 1.2f * float(i), 0.5f, -1.0f + 0.3f * float(i)});
    shown = Frame();
  }
  desktop.Invalidate();
  EXPECT_TRUE(shown.Pixels() == Frame().Pixels()) << "a walking mesh leaves the picture out of date";
}

// The canvases over the world are laid again only where the world or they changed: a window over
// a shade over a still world that changes, and a world that changes under still canvases, each
// show what a frame drawn afresh shows; a small change copies a small part of the frame.
TEST_P(KeptWorld, CanvasesOverTheWorldShowWhatAFreshFrameShows) {
  Mesh* cube = Cube();
  Block(cube, "Ground", {0, -0.1f, 0}, {40, 0.2f, 40}, {0.4f, 0.8f, 0.4f, 1});
  GameObject* car = Block(cube, "Car", {-2, 0.5f, -1}, {1.5f, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  auto panel = [&](const char* name, Vector2 lo, Vector2 hi, Color color) {
    GameObject* g = GameObject::Attach(GameObject::CreateDetached(name, true), canvas);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->anchorMin = lo;
    rt->anchorMax = hi;
    rt->sizeDelta = {0, 0};
    g->AddComponent<Image>()->color = color;
    return g;
  };
  panel("Shade", {0, 0}, {1, 1}, {0, 0, 0, 0.4f});
  GameObject* window = panel("Window", {0.3f, 0.3f}, {0.6f, 0.7f}, {1, 0.9f, 0.6f, 0.8f});
  GameObject* badge = panel("Badge", {0.05f, 0.8f}, {0.15f, 0.95f}, {0.2f, 0.5f, 1, 1});
  GameObject* count = GameObject::Attach(GameObject::CreateDetached("Count", true), canvas);
  auto* countRect = dynamic_cast<RectTransform*>(count->transform());
  countRect->anchorMin = {0.75f, 0.8f};
  countRect->anchorMax = {0.95f, 0.95f};
  countRect->sizeDelta = {0, 0};
  auto* label = count->AddComponent<Text>();
  label->setText("12");
  label->fontSize = 20;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool small = false;  // copies a small part of the frame
  };
  const std::vector<Case> cases = {
      {"the world changes under still canvases", [&] { car->transform()->setPosition({-1.2f, 0.5f, -1}); }, true},
      {"a canvas changes over a still world",
       [&] { badge->GetComponent<Image>()->color = {1, 0.3f, 0.3f, 0.7f}; }, true},
      {"a label's text changes to one of the same size", [&] { label->setText("21"); }},
      {"a canvas moves over a still world",
       [&] { dynamic_cast<RectTransform*>(badge->transform())->anchorMin = {0.1f, 0.75f}; }},
      {"both change", [&] {
         car->transform()->setPosition({-0.5f, 0.5f, -1});
         window->GetComponent<Image>()->color = {0.6f, 1, 0.6f, 0.5f};
       }},
      {"a canvas goes", [&] { badge->SetActive(false); }},
      {"a canvas comes", [&] { badge->SetActive(true); }},
  };
  Bitmap before = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) before = Frame();
    const auto [shown, fresh, part] = ShowAndRedraw(c.change, [&] { return desktop.pixelsCopiedToWindow(); });
    ASSERT_FALSE(shown.Empty());
    EXPECT_TRUE(shown.Pixels() == fresh.Pixels()) << "the picture differs from one drawn afresh";
    EXPECT_FALSE(shown.Pixels() == before.Pixels()) << "the change does not show";
    if (c.small) EXPECT_LT(part, uint64_t(kW * kH / 2)) << "a small change copied " << part << " pixels";
  }
  // A car driving under the canvases frame after frame.
  for (int i = 0; i < 3; ++i) Frame();
  Bitmap shown;
  for (int i = 0; i < 6; ++i) {
    car->transform()->setPosition({-2.5f + 1.2f * float(i), 0.5f, -1.0f + 0.3f * float(i)});
    shown = Frame();
  }
  desktop.Invalidate();
  EXPECT_TRUE(shown.Pixels() == Frame().Pixels()) << "a driving car leaves the picture under the canvases out of date";
}

INSTANTIATE_TEST_SUITE_P(Shadows, KeptWorld,
                         ::testing::Values(ShadowQuality::All, ShadowQuality::HardOnly, ShadowQuality::Disable),
                         [](const auto& info) {
                           return std::string(info.param == ShadowQuality::All        ? "Soft"
                                              : info.param == ShadowQuality::HardOnly ? "Hard"
                                                                                      : "None");
                         });

}  // namespace
