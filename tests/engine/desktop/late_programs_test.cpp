// The desktop renderer builds the programs of the lit meshes, the shadow map and the blur, and the
// frame's depth, only when a frame first needs them: a 3D scene opened after a 2D one, or a blur
// first asked for after many frames, draws what a renderer drawing that frame from its start draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

using test::Block;
using test::Cube;

TEST(LatePrograms, AProgramFirstNeededLateDrawsWhatAFreshRendererDraws) {
  HeadlessHost host;
  Device::Platform().SetShadows(ShadowQuality::All);
  GameObject* camera = GameObject::Create("Main Camera");
  camera->setTag("MainCamera");
  camera->transform()->setPosition({0, 6, -8});
  camera->transform()->LookAt({0, 0, 0});
  camera->AddComponent<Camera>()->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->setRotation(EulerToQuaternion({45, 60, 0}));
  sun->AddComponent<Light>()->shadows = LightShadows::Soft;
  // The 3D part: a ground, a plain block casting its shadow and a block with a picture.
  Mesh* cube = Cube();
  auto tex = std::make_unique<Texture2D>();
  tex->width = tex->height = 2;
  for (int i = 0; i < 4; ++i) tex->pixels.insert(tex->pixels.end(), {uint8_t(i * 80), 200, uint8_t(255 - i * 60), 255});
  auto pictured = Material::Create(nullptr);
  pictured->SetTexture("_MainTex", tex.get());
  GameObject* world = GameObject::Create("World");
  GameObject* box = Block(cube, "Box", {1.5f, 0.5f, 0.5f}, {1, 1, 1}, {1, 1, 1, 1});
  box->GetComponent<MeshRenderer>()->sharedMaterial = pictured.get();
  for (GameObject* g : {Block(cube, "Ground", {0, -0.05f, 0}, {12, 0.1f, 12}, {0.3f, 0.8f, 0.3f, 1}),
                        Block(cube, "Tower", {-1.5f, 1, 0}, {1, 2, 1}, {0.9f, 0.3f, 0.2f, 1}), box})
    g->transform()->SetParent(world->transform());
  // The 2D part: a sprite in the world (the blur softens its edges) and a bar on a canvas over it.
  auto white = std::make_unique<Texture2D>();
  white->width = white->height = 2;
  white->pixels.assign(16, 255);
  GameObject* sign = GameObject::Create("Sign");
  sign->transform()->setPosition({0, 1.5f, -2});
  sign->transform()->LookAt({0, 6, -8});
  sign->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(white.get(), {0, 0, 2, 2}, {0.5f, 0.5f}, 2);
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Attach(GameObject::CreateDetached("Bar", true), canvas);
  auto* rt = dynamic_cast<RectTransform*>(bar->transform());
  rt->sizeDelta = {80, 24};
  rt->anchoredPosition = {0, -50};
  bar->AddComponent<engine::Image>()->color = {1, 0.8f, 0.1f, 1};

  struct Case {
    const char* what;
    bool meshes, blur;
  };
  const Case cases[] = {
      {"a 3D scene after a 2D one", true, false},
      {"a blur asked for after many 2D frames", false, true},
      {"a 3D scene and a blur at once", true, true},
  };
  auto frame = [](DesktopHost& d) {
    d.RunFrame(1.0 / 60);
    return d.ReadPixels();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->SetActive(false);
    PostEffects::SetEnabled(PostEffects::kBlur, false);
    Bitmap late, fresh, flat;
    {
      DesktopHost desktop;
      ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
      for (int i = 0; i < 40; ++i) flat = frame(desktop);
      world->SetActive(c.meshes);
      PostEffects::SetEnabled(PostEffects::kBlur, c.blur);
      frame(desktop);
      late = frame(desktop);
      desktop.Close();
    }
    {
      DesktopHost desktop;
      ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH));
      frame(desktop);
      fresh = frame(desktop);
      desktop.Close();
    }
    ASSERT_FALSE(late.Empty());
    EXPECT_FALSE(late.Pixels() == flat.Pixels()) << "the change does not show";
    EXPECT_TRUE(late.Pixels() == fresh.Pixels()) << "the picture differs from one a fresh renderer draws";
  }
  PostEffects::SetEnabled(PostEffects::kBlur, false);
  Device::Reset();
}

}  // namespace
