// The desktop host keeps the last picture while nothing changes, and every change that shows
// (a move, a colour, a sprite, new pixels, a text, an object on or off, the camera, the blur, a
// mesh) draws again: the kept or drawn picture always equals one drawn afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_revisions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/desktop/open_desktop.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

// A 4 by 4 opaque texture, 64 bytes. The caller owns it and must keep it alive while sprites made
// from it are drawn.
std::unique_ptr<Texture2D> Solid(uint8_t r, uint8_t g, uint8_t b) {
  auto t = std::make_unique<Texture2D>();
  t->width = t->height = 4;
  for (int i = 0; i < 16; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, 255});
  return t;
}

// The object is made with a RectTransform, which the cast relies on. Size and offset are in canvas
// units from the centre.
RectTransform* UiChild(GameObject* canvas, const char* name, Vector2 size, Vector2 at) {
  GameObject* g = GameObject::Attach(GameObject::CreateDetached(name, true), canvas);
  auto* rt = dynamic_cast<RectTransform*>(g->transform());
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return rt;
}

// Applies one change at a time to a single scene. For each it checks three things: the still
// picture was kept before, the change caused a draw, and the result equals a forced redraw.
TEST(KeptFrames, AStillPictureIsKeptAndEveryChangeDrawsWhatAFreshFrameShows) {
  HeadlessHost host;
  DesktopHost desktop;
  ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));

  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->setTag("MainCamera");
  camObject->transform()->setPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};

  // Only the Board uses picture, so rewriting its pixels later changes that sprite and nothing
  // else.
  auto red = Solid(220, 40, 40), green = Solid(40, 200, 60), picture = Solid(200, 200, 40);
  // 4 pixels at 4 per unit make a one-unit sprite, which the objects below scale to two.
  Sprite* redSprite = Sprite::Create(red.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  Sprite* greenSprite = Sprite::Create(green.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  Sprite* pictureSprite = Sprite::Create(picture.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);

  GameObject* block = GameObject::Create("Block");
  block->transform()->setPosition({-3, 1, 0});
  block->transform()->setLocalScale({2, 2, 1});
  auto* blockRenderer = block->AddComponent<SpriteRenderer>();
  blockRenderer->sprite = redSprite;
  GameObject* board = GameObject::Create("Board");
  board->transform()->setPosition({3, 1, 0});
  board->transform()->setLocalScale({2, 2, 1});
  board->AddComponent<SpriteRenderer>()->sprite = pictureSprite;

  std::vector<Vector3> v;
  // Bits 0, 1 and 2 of i choose the side in x, y and z; i = 6 gives (-0.5, 0.5, 0.5).
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  Mesh* cube = Mesh::Create(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
  GameObject* box = GameObject::Create("Box");
  box->transform()->setPosition({0, -2, 0});
  box->transform()->setLocalScale({1.5f, 1.5f, 1.5f});
  box->AddComponent<MeshFilter>()->mesh = cube;
  auto* boxRenderer = box->AddComponent<MeshRenderer>();
  boxRenderer->materialColor = {0.3f, 0.5f, 0.9f, 1};

  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  auto* panel = UiChild(canvas, "Panel", {80, 30}, {-90, -60})->gameObject()->AddComponent<engine::Image>();
  panel->color = {1, 1, 1, 1};
  auto* label = UiChild(canvas, "Count", {80, 40}, {60, -60})->gameObject()->AddComponent<Text>();
  label->setText("12");
  label->fontSize = 28;
  label->color = {1, 1, 1, 1};

  // ReadPixels returns the current picture whether this frame drew it or kept it, so the pixels
  // alone cannot tell which; framesKept does.
  auto frame = [&] {
    desktop.RunFrame(1.0 / 60);
    return desktop.ReadPixels();
  };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Filled by the case that makes an object and used by the one that destroys it, so those two
  // must stay in this order.
  GameObject* added = nullptr;
  // The changes add up, as the scene is not reset between cases. Switching something back on or
  // off needs its partner to have run earlier. The text goes from 12 to 13, so a check of its
  // length alone would miss it.
  const std::vector<Case> cases = {
      {"a sprite moves", [&] { block->transform()->setPosition({-2.5f, 1, 0}); }},
      {"a sprite's colour", [&] { blockRenderer->color = {0.5f, 1, 1, 1}; }},
      {"another sprite", [&] { blockRenderer->sprite = greenSprite; }},
      {"new pixels in a texture",
       [&] {
         // Steps over four-byte pixels and writes only red, turning (200, 200, 40) into (20, 200,
         // 40).
         for (size_t i = 0; i < picture->pixels.size(); i += 4) picture->pixels[i] = 20;
         // The bytes were written straight into the vector, so the texture's revision is bumped to
         // make the new pixels count as a change.
         TextureRevisions::Bump(*picture);
       }},
      {"a text of the same length", [&] { label->setText("13"); }},
      {"a text's colour", [&] { label->color = {1, 0.8f, 0.2f, 1}; }},
      {"a UI image's colour", [&] { panel->color = {0.2f, 0.9f, 0.9f, 1}; }},
      {"a UI image switched off", [&] { panel->gameObject()->SetActive(false); }},
      {"a UI image back on", [&] { panel->gameObject()->SetActive(true); }},
      {"a mesh's colour", [&] { boxRenderer->materialColor = {0.9f, 0.4f, 0.2f, 1}; }},
      {"a mesh turns", [&] { box->transform()->setRotation(EulerToQuaternion({0, 35, 20})); }},
      {"an object made",
       [&] {
         added = GameObject::Create("Added");
         added->transform()->setPosition({0, 2.5f, 0});
         // Uses a sprite already in the scene, so the new object is the only change.
         added->AddComponent<SpriteRenderer>()->sprite = greenSprite;
       }},
      {"an object destroyed", [&] { Destroy(added); }},
      {"the background", [&] { camera->backgroundColor = {0.3f, 0.1f, 0.1f, 1}; }},
      {"the camera moves", [&] { camObject->transform()->setPosition({0.5f, 0, -10}); }},
      {"the blur on", [&] { PostEffects::SetEnabled(PostEffects::kBlur, true); }},
      {"the blur off", [&] { PostEffects::SetEnabled(PostEffects::kBlur, false); }},
  };
  // Draws the scene once, so the first case starts from a finished picture.
  Bitmap before = frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Settled: the same picture again is kept, not drawn.
    const uint64_t kept = desktop.framesKept();
    // At least two of the four frames must be kept; the others may still be drawn while the
    // picture settles after the previous case. The last one is what the change is compared with.
    for (int i = 0; i < 4; ++i) before = frame();
    EXPECT_GE(desktop.framesKept(), kept + 2) << "a still picture is drawn again";
    c.change();
    // Read after the change but before the frame, so an unchanged counter means that this very
    // frame was drawn.
    const uint64_t keptBefore = desktop.framesKept();
    Bitmap shown = frame();
    EXPECT_EQ(desktop.framesKept(), keptBefore) << "the change was not drawn";
    // Drops the kept picture, so the next frame draws the same state from scratch as the
    // reference.
    desktop.Invalidate();
    Bitmap fresh = frame();
    // Two empty bitmaps would compare equal and hide a failed read.
    ASSERT_FALSE(shown.Empty());
    // No tolerance is given: the same scene drawn twice in one process must match byte for byte.
    EXPECT_TRUE(shown.Pixels() == fresh.Pixels()) << "the picture differs from one drawn afresh";
    // Guards the test itself, since a change that cannot be seen would prove nothing about
    // redrawing.
    EXPECT_FALSE(shown.Pixels() == before.Pixels()) << "the change does not show";
  }
  // A frame stepped without drawing, then a redraw, shows the state it finds.
  label->setText("14");
  // With false the frame steps the scene but draws nothing; Redraw must then pick up the new text
  // without another step.
  desktop.RunFrame(1.0 / 60, false);
  desktop.Redraw();
  Bitmap redrawn = desktop.ReadPixels();
  // The frame compared next is forced to draw, so it cannot just return the picture made by
  // Redraw.
  desktop.Invalidate();
  EXPECT_TRUE(frame().Pixels() == redrawn.Pixels());
  // Closed by hand while the textures still exist: they were declared after desktop and so are
  // destroyed before it.
  desktop.Close();
}

}  // namespace
