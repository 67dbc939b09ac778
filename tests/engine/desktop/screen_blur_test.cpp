// The screen blur of the desktop host: the world's image goes soft while it is switched on, the
// canvases over it stay sharp, and it is sharp again once switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/post_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

TEST(ScreenBlur, TheWorldGoesSoftUnderSharpCanvasesWhileTheBlurIsOn) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->backgroundColor = {0, 0, 0, 1};
  // A white block over the right half of the world: a hard edge at the screen's middle.
  auto tex = std::make_unique<Texture2D>();
  tex->width = tex->height = 2;
  tex->pixels.assign(16, 255);
  GameObject* block = GameObject::Create("Block");
  block->transform()->setPosition({5, 0, 0});
  block->transform()->setLocalScale({10, 20, 1});
  block->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex.get(), {0, 0, 2, 2}, {0.5f, 0.5f}, 2);
  // A red bar on a canvas, lying over the edge near the bottom.
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Attach(GameObject::CreateDetached("Bar", true), canvas);
  auto* rt = dynamic_cast<RectTransform*>(bar->transform());
  rt->sizeDelta = {60, 20};
  rt->anchoredPosition = {0, -60};
  bar->AddComponent<engine::Image>()->color = {1, 0, 0, 1};

  // Brightness a few pixels either side of the edge, well above the bar; and the bar's rim.
  auto look = [&] {
    desktop.RunFrame(1.0 / 60);
    Bitmap img = desktop.ReadPixels();
    auto at = [&img](int x, int yFromBottom) { return img.At(x, img.Height() - 1 - yFromBottom); };
    struct Look {
      int left, right, barRim, belowBar;
    };
    return Look{at(kW / 2 - 3, kH / 2 + 40).r, at(kW / 2 + 2, kH / 2 + 40).r, at(kW / 2 - 29, kH / 2 - 60).g,
                at(kW / 2 - 3, kH / 2 - 60 - 14).r};
  };
  auto sharp = look();
  EXPECT_LT(sharp.left, 10);
  EXPECT_GT(sharp.right, 245);
  EXPECT_LT(sharp.barRim, 10) << "the bar is red to its rim";

  PostEffects::SetEnabled(PostEffects::kBlur, true);
  auto soft = look();
  EXPECT_GT(soft.left, 30) << "light bleeds left over the edge";
  EXPECT_LT(soft.right, 225) << "dark bleeds right over the edge";
  EXPECT_LT(soft.barRim, 10) << "the canvas stays sharp over the blur";
  EXPECT_GT(soft.belowBar, 0) << "the world under the canvas is blurred";

  PostEffects::SetEnabled(PostEffects::kBlur, false);
  auto again = look();
  EXPECT_EQ(again.left, sharp.left);
  EXPECT_EQ(again.right, sharp.right);
  desktop.Close();
}

}  // namespace
