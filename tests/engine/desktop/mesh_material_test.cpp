// A mesh's material in the desktop host: its colour and alpha tint the renderer's own colour,
// its main picture lies over the faces, and a swap of materials shows in the next frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;

namespace {

using test::Cube;

struct Rgb {
  int r, g, b;
};

// The fixture looks straight down at a block standing over a blue ground, so one pixel at the
// screen's centre answers for the block's top face, and for the ground once the block is hidden or
// see-through.
class MeshMaterial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::OpenHiddenDesktop(desktop, 160, 120));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 12, 0});
    cam->transform()->setRotation(EulerToQuaternion({90, 0, 0}));  // straight down
    cam->AddComponent<Camera>()->fieldOfView = 60;
    Mesh* cube = Cube();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setLocalScale({30, 0.2f, 30});
    ground->AddComponent<MeshFilter>()->mesh = cube;
    ground->AddComponent<MeshRenderer>()->materialColor = {0.2f, 0.2f, 0.9f, 1};
    GameObject* block = GameObject::Create("Block");
    // With a cube of unit side, the centre at 3 and a height of 4 put the top face at y = 3 + 4 /
    // 2 = 5, the height BlockTop samples; change one and the other must follow.
    block->transform()->setPosition({0, 3, 0});
    block->transform()->setLocalScale({4, 4, 4});
    block->AddComponent<MeshFilter>()->mesh = cube;
    renderer = block->AddComponent<MeshRenderer>();
  }
  void TearDown() override {
    desktop.Close();
    Device::Reset();
  }
  // The colour drawn at a place of the world.
  Rgb At(Vector3 w) {
    // Each reading draws a new frame first, so a change made just before the call is already in
    // the pixels.
    desktop.RunFrame(1.0 / 60);
    Bitmap img = desktop.ReadPixels();
    Vector3 s = Camera::main()->WorldToScreenPoint(w);
    // Screen points count y from the bottom and bitmap rows from the top, hence the flip: in a
    // 120-pixel-high image a y of 60 reads row 59.
    auto p = img.At(int(s.x), img.Height() - 1 - int(s.y));
    return {int(p.r), int(p.g), int(p.b)};
  }
  Rgb BlockTop() { return At({0, 5, 0}); }
  // The renderer is handed only a raw pointer to the result, so the caller must hold the returned
  // owner for as long as frames are drawn with it.
  static std::unique_ptr<Material> Tint(Color c) {
    auto m = Material::Create(nullptr);
    m->SetColor("_Color", c);
    return m;
  }

  HeadlessHost host;
  DesktopHost desktop;
  MeshRenderer* renderer = nullptr;
};

TEST_F(MeshMaterial, TheDrawnPixelTakesTheMaterialsColourTimesTheRenderersOwn) {
  // Read before a material is set, this brightness already holds the lighting, so later
  // expectations only need to scale it.
  const Rgb plain = BlockTop();
  ASSERT_GT(plain.r, 120) << "the white block is lit";
  EXPECT_NEAR(plain.r, plain.b, 3);

  struct Case {
    const char* what;
    Color own, material;
  };
  const Case cases[] = {
      {"red material on white", Color::white(), {1, 0, 0, 1}},
      {"white material keeps a yellow block's colour", {1, 1, 0, 1}, Color::white()},
      {"half grey on white", Color::white(), {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This material dies at the end of the turn; the next turn, or the bare material after the
    // loop, replaces it before another frame is drawn.
    auto m = Tint(c.material);
    renderer->materialColor = c.own;
    renderer->sharedMaterial = m.get();
    const Rgb got = BlockTop();
    // Half grey on white gives 1 * 0.5 = 0.5, so a plain value of 200 should read 100, give or
    // take 4.
    const Color want = c.own * c.material;
    EXPECT_NEAR(got.r, plain.r * want.r, 4);
    EXPECT_NEAR(got.g, plain.g * want.g, 4);
    EXPECT_NEAR(got.b, plain.b * want.b, 4);
  }
  // A material without a colour leaves the renderer's own.
  auto bare = Material::Create(nullptr);
  renderer->materialColor = Color::white();
  renderer->sharedMaterial = bare.get();
  const Rgb same = BlockTop();
  EXPECT_NEAR(same.r, plain.r, 2);
  EXPECT_NEAR(same.b, plain.b, 2);
}

TEST_F(MeshMaterial, ASeeThroughMaterialLetsTheGroundBehindShowAndItsSwapBackHidesItAgain) {
  const Rgb solid = BlockTop();
  renderer->sharedMaterial = nullptr;
  // With the block off, the same point projects to the same pixel, which now shows the ground
  // below.
  renderer->gameObject()->SetActive(false);
  const Rgb ground = At({0, 5, 0});
  renderer->gameObject()->SetActive(true);
  ASSERT_GT(ground.b, ground.r + 60) << "the ground is blue";

  auto seeThrough = Tint({1, 1, 1, 0.35f});
  seeThrough->renderQueue = 3000;
  auto opaque = Tint(Color::white());
  renderer->sharedMaterial = seeThrough.get();
  const Rgb mixed = BlockTop();
  // With solid red at 200 and ground red at 40 this expects 70 + 26 = 96; a second equally bright
  // face blended in would leave the ground only 0.65 * 0.65 of its share and give about 132.
  EXPECT_NEAR(mixed.r, 0.35f * float(solid.r) + 0.65f * float(ground.r), 6) << "one surface blended over the ground";
  EXPECT_NEAR(mixed.b, 0.35f * float(solid.b) + 0.65f * float(ground.b), 6);

  renderer->sharedMaterial = opaque.get();
  const Rgb back = BlockTop();
  EXPECT_NEAR(back.r, solid.r, 2);
  EXPECT_NEAR(back.b, solid.b, 2);
}

TEST_F(MeshMaterial, TheMainTextureLiesOverTheFacesAndAGoneTextureLeavesTheColour) {
  const Rgb plain = BlockTop();
  auto tex = std::make_unique<Texture2D>();
  tex->width = 2;
  tex->height = 2;
  // All four texels are the same opaque green, so the result does not depend on where or how the
  // picture is sampled.
  for (int i = 0; i < 4; ++i) tex->pixels.insert(tex->pixels.end(), {0, 255, 0, 255});
  auto m = Material::Create(nullptr);
  m->SetTexture("_MainTex", tex.get());
  renderer->sharedMaterial = m.get();
  const Rgb green = BlockTop();
  EXPECT_NEAR(green.g, plain.g, 4);
  EXPECT_LT(green.r, 8);
  EXPECT_LT(green.b, 8);

  // The material stays on the renderer and only its texture is destroyed, so the next frame must
  // cope with a picture that has gone.
  tex.reset();
  const Rgb after = BlockTop();
  EXPECT_NEAR(after.r, plain.r, 2) << "without its picture the mesh keeps its colour";
}

}  // namespace
