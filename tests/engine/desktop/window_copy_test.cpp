// The copy of a frame to the window takes only what changed since the picture the window's back
// buffer holds: the window then shows every frame whole, as drawn.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

// The window's own pixels, rows top first, as ReadPixels gives the frame's.
std::vector<uint8_t> WindowPixels() {
  std::vector<uint8_t> px(size_t(kW) * kH * 4), rows(px.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  const size_t row = size_t(kW) * 4;
  for (int y = 0; y < kH; ++y) std::copy_n(px.begin() + std::ptrdiff_t(size_t(kH - 1 - y) * row), row, rows.begin() + std::ptrdiff_t(size_t(y) * row));
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return rows;
}

TEST(WindowCopy, AMovingSpriteCopiesLittleAndTheWindowShowsEachFrameWhole) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
  test::MainCamera({0, 0, -10})->orthographic = true;
  auto picture = std::make_unique<Texture2D>();
  picture->width = picture->height = 4;
  for (int i = 0; i < 16; ++i) picture->pixels.insert(picture->pixels.end(), {230, 60, 40, 255});
  Sprite* sprite = Sprite::Create(picture.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  std::vector<Transform*> sprites;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create("Sprite");
    g->transform()->setPosition({float(i) * 1.5f - 4, float(i % 2) - 0.5f, 0});
    g->AddComponent<SpriteRenderer>()->sprite = sprite;
    sprites.push_back(g->transform());
  }
  desktop.RunFrame(1.0 / 60);
  EXPECT_TRUE(WindowPixels() == desktop.ReadPixels().Pixels()) << "the first frame";
  // One sprite at a time walks, then another: the window follows each frame.
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    sprites[size_t(frame / 4)]->setPosition({float(frame) * 0.3f - 3, 2, 0});
    const uint64_t copied = desktop.pixelsCopiedToWindow();
    desktop.RunFrame(1.0 / 60);
    EXPECT_LT(desktop.pixelsCopiedToWindow() - copied, uint64_t(kW * kH / 4)) << "the whole frame was copied";
    EXPECT_TRUE(WindowPixels() == desktop.ReadPixels().Pixels()) << "the window differs from the frame";
  }
  // A window whose pixels were lost gets all of the next frame.
  desktop.Invalidate();
  const uint64_t copied = desktop.pixelsCopiedToWindow();
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(desktop.pixelsCopiedToWindow() - copied, uint64_t(kW * kH));
  desktop.Close();
}

// Two blocks moving in opposite corners of a 3D scene copy their own two boxes, not the box
// around both, which is most of the window.
TEST(WindowCopy, ChangesFarApartCopyTheirOwnBoxes) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
  test::MainCamera({0, 0, -10});
  Mesh* cube = test::Cube();
  test::Block(cube, "Back", {0, 0, 4}, {30, 20, 0.2f}, {0.9f, 0.9f, 0.8f, 1});
  std::vector<Transform*> corners;
  for (float x : {-4.5f, 4.5f})
    corners.push_back(test::Block(cube, "Corner", {x, x * 0.45f, 0}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.3f, 0.2f, 1})->transform());
  desktop.RunFrame(1.0 / 60);
  desktop.RunFrame(1.0 / 60);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    for (Transform* t : corners) t->setPosition(t->position() + Vector3(0, frame % 2 ? 0.1f : -0.1f, 0));
    const uint64_t copied = desktop.pixelsCopiedToWindow();
    desktop.RunFrame(1.0 / 60);
    EXPECT_LT(desktop.pixelsCopiedToWindow() - copied, uint64_t(kW * kH / 8)) << "the box around both was copied";
    EXPECT_TRUE(WindowPixels() == desktop.ReadPixels().Pixels()) << "the window differs from the frame";
  }
  desktop.Close();
}

}  // namespace
