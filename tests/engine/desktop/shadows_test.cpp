// The sun's shadow map in the desktop host: drawn when the light asks for shadows and the
// platform's shadow quality allows them, left out otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;

namespace {

using test::Cube;

// Draws a small scene seen from straight above: a block floating over a green ground, lit by one
// slanted sun. The tests change the light, the block or the platform's shadow quality, run a frame
// and compare the ground's green at known spots. The raw pointers below are not owned here, so a
// test that destroys what one of them points to must not use it again.
class SunShadows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::OpenHiddenDesktop(desktop, 320, 240));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 12, 0});
    cam->transform()->setRotation(EulerToQuaternion({90, 0, 0}));  // straight down
    cam->AddComponent<Camera>()->fieldOfView = 60;
    Mesh* cube = Cube();
    GameObject* ground = GameObject::Create("Ground");
    // The cube is one unit high, so a scale of 0.2 puts the ground's top at y = 0.1, the height of
    // the points the tests sample. Its colour is strongest in green, the channel they measure.
    ground->transform()->setLocalScale({30, 0.2f, 30});
    ground->AddComponent<MeshFilter>()->mesh = cube;
    ground->AddComponent<MeshRenderer>()->materialColor = {0.4f, 0.8f, 0.4f, 1};
    block = GameObject::Create("Block");
    block->transform()->setPosition({0, 3, 0});
    // A second cube of its own, not the ground's: one test edits these vertices in place, and
    // another counts two meshes on the GPU.
    blockMesh = Cube();
    block->AddComponent<MeshFilter>()->mesh = blockMesh;
    block->AddComponent<MeshRenderer>()->materialColor = {0.9f, 0.3f, 0.2f, 1};
    GameObject* sun = GameObject::Create("Sun");
    // Slanted towards +x, so the block's shadow falls beside it, at about x = +1.7.
    sun->transform()->setRotation(EulerToQuaternion({60, 90, 0}));
    // The light points along (0.5, -0.87, 0). From the block's centre at y = 3 down to the ground
    // at 0.1 is 2.9, and 2.9 * 0.5 / 0.87 gives the 1.7.
    light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
  }
  void TearDown() override {
    desktop.Close();
    // The tests set the shadow quality on the shared platform service, so it is reset for the next
    // test.
    Device::Reset();
  }
  // Screen points count y from the bottom and the bitmap counts rows from the top, so y is
  // flipped: in a picture 240 high, y = 0 reads row 239. The point must be in view, since its
  // coordinates index the picture directly.
  static int Green(const Bitmap& img, Vector3 w) {
    Vector3 s = Camera::main()->WorldToScreenPoint(w);
    return int(img.At(int(s.x), img.Height() - 1 - int(s.y)).g);
  }
  // Green of the ground where the shadow falls, and in the open.
  std::pair<int, int> GroundGreen() {
    // The frame must come before the pixels are read, so that settings changed just before the
    // call show in them.
    desktop.RunFrame(1.0 / 60);
    Bitmap img = desktop.ReadPixels();
    // The first point is at x = 1.8, well inside the shadow and clear of the block, which hides
    // the ground only to about x = 0.7 from a camera at height 12.
    return {Green(img, {1.8f, 0.1f, 0}), Green(img, {-3, 0.1f, 3})};
  }

  // Declared before the desktop host, so it is built first and destroyed last.
  HeadlessHost host;
  DesktopHost desktop;
  Light* light = nullptr;
  GameObject* block = nullptr;
  Mesh* blockMesh = nullptr;
};

// The outcome is the weaker of the two wishes: soft shadows under HardOnly become hard, while hard
// ones under All are not raised to soft.
TEST(ShadowsDrawn, TheQualitySettingBoundsWhatALightAsksFor) {
  struct Case {
    LightShadows asked;
    ShadowQuality quality;
    LightShadows drawn;
  };
  const Case cases[] = {
      {LightShadows::Soft, ShadowQuality::All, LightShadows::Soft},
      {LightShadows::Hard, ShadowQuality::All, LightShadows::Hard},
      {LightShadows::None, ShadowQuality::All, LightShadows::None},
      {LightShadows::Soft, ShadowQuality::HardOnly, LightShadows::Hard},
      {LightShadows::Hard, ShadowQuality::HardOnly, LightShadows::Hard},
      {LightShadows::None, ShadowQuality::HardOnly, LightShadows::None},
      {LightShadows::Soft, ShadowQuality::Disable, LightShadows::None},
      {LightShadows::Hard, ShadowQuality::Disable, LightShadows::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShadowsDrawn(c.asked, c.quality), c.drawn) << int(c.asked) << " under " << int(c.quality);
}

TEST_F(SunShadows, TheBlockShadowsTheGroundOnlyWhileTheSettingAllowsShadows) {
  struct Case {
    ShadowQuality quality;
    LightShadows asked;
    bool shadowed;
  };
  // The cases run in turn on one scene. Those without a shadow come last, so a shadow map left
  // over from an earlier case would show up as a failure.
  const Case cases[] = {
      {ShadowQuality::All, LightShadows::Soft, true},
      {ShadowQuality::HardOnly, LightShadows::Soft, true},
      {ShadowQuality::All, LightShadows::Hard, true},
      {ShadowQuality::Disable, LightShadows::Soft, false},
      {ShadowQuality::All, LightShadows::None, false},
  };
  for (const Case& c : cases) {
    Device::Platform().SetShadows(c.quality);
    light->shadows = c.asked;
    auto [shade, open] = GroundGreen();
    SCOPED_TRACE(::testing::Message() << "quality " << int(c.quality) << ", asked " << int(c.asked));
    EXPECT_GT(open, 120) << "the open ground is lit";
    if (c.shadowed)
      EXPECT_LT(shade, open * 3 / 4) << "no shadow under the block";
    else
      EXPECT_NEAR(shade, open, 3) << "a shadow drawn while shadows are off";
  }
}

TEST_F(SunShadows, ALightWithoutShadowStrengthDarkensNothingAndAGoneSunLeavesTheFixedOne) {
  Device::Platform().SetShadows(ShadowQuality::All);
  light->shadowStrength = 0;
  auto [shade, open] = GroundGreen();
  EXPECT_NEAR(shade, open, 3);
  // Full strength again, so that the missing shadow further down comes from the missing sun and
  // not from a strength of zero.
  light->shadowStrength = 1;
  engine::Destroy(light->gameObject());
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(Light::Sun(), nullptr);
  auto [shade2, open2] = GroundGreen();
  EXPECT_NEAR(shade2, open2, 3) << "shadows without a sun";
  EXPECT_GT(open2, 100);
}

// The shadow map is kept while nothing changes; whatever moves the shadow must draw it again.
TEST_F(SunShadows, AKeptShadowMapFollowsTheCasterItsMeshAndTheSun) {
  Device::Platform().SetShadows(ShadowQuality::All);
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector3 shadow;  // where the block's shadow falls afterwards (the sun slants it 1.7 along x)
  };
  // Each change adds to the ones before it, so the order matters. The block moves to x = -4, z =
  // 4, which puts the shadow at x = -4 + 1.8 = -2.2. Shifting the mesh by -8 takes z from 4 to -4.
  // Turning the sun towards -x then puts the shadow at x = -4 - 1.8 = -5.8.
  const Case cases[] = {
      {"nothing", [] {}, {1.8f, 0.1f, 0}},
      {"the block moved", [&] { block->transform()->setPosition({-4, 3, 4}); }, {-2.2f, 0.1f, 4}},
      {"the block's mesh reshaped in place",
       [&] {
         // Only the vertices change: the mesh pointer and the block's transform stay the same, and
         // nothing is told of the edit, so the renderer has to notice it by itself.
         for (Vector3& v : blockMesh->vertices) v.z -= 8;
       },
       {-2.2f, 0.1f, -4}},
      {"the sun turned", [&] { light->transform()->setRotation(EulerToQuaternion({60, -90, 0})); }, {-5.8f, 0.1f, -4}},
  };
  Vector3 before = cases[0].shadow;
  for (const Case& c : cases) {
    c.apply();
    desktop.RunFrame(1.0 / 60);
    // Nothing changes between the two frames, so the second one also checks that a map kept from
    // the first is right.
    desktop.RunFrame(1.0 / 60);
    const Bitmap img = desktop.ReadPixels();
    // This spot is clear of all four shadows. The open point in GroundGreen, at z = 3, would be
    // only half a unit from the moved block's shadow.
    const int open = Green(img, {3, 0.1f, -5});
    SCOPED_TRACE(c.change);
    EXPECT_GT(open, 120);
    EXPECT_LT(Green(img, c.shadow), open * 3 / 4) << "no shadow where the block now throws it";
    // Skipped for the first case, where the old and new spots are the same and could not be both
    // dark and lit.
    if (before != c.shadow) EXPECT_NEAR(Green(img, before), open, 3) << "the old shadow stayed";
    before = c.shadow;
  }
}

TEST_F(SunShadows, ADestroyedMeshGivesUpItsGpuBuffers) {
  desktop.RunFrame(1.0 / 60);
  const size_t held = desktop.meshesOnGpu();
  EXPECT_EQ(held, 2u) << "the ground's and the block's";
  engine::Destroy(block);
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(desktop.meshesOnGpu(), held) << "the block's mesh is still loaded";
  // Destroying the block does not unload its mesh, and the fixture's blockMesh pointer does not
  // count as a use. The buffers are counted again only after another frame has run.
  Resources::UnloadUnusedAssets();  // nothing uses the block's mesh now
  desktop.RunFrame(1.0 / 60);
  EXPECT_EQ(desktop.meshesOnGpu(), held - 1);
}

}  // namespace
