/*
 * Checks how a camera converts between screen, viewport and world space, and how the main camera
 * is chosen. Expected values follow from the view size, the aspect ratio and the depth in front of
 * the camera, which travels in the z of screen and viewport points. The screen size is static
 * state, so the fixture resets it around every test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }
  HeadlessHost host{"", 0.1};

  static Camera* Make(bool ortho, Vector3 pos, Vector3 euler = {0, 0, 0}) {
    GameObject* g = GameObject::Create("Cam");
    g->transform()->setPosition(pos);
    g->transform()->setRotation(EulerToQuaternion(euler));
    Camera* c = g->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
};

// Compares per axis with a tolerance of 0.001, as the conversions go through floating-point
// rotation and projection.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

TEST_F(CameraTest, OrthographicConversionsBothWays) {
  Camera* c = Make(true, {0, 0, -10});
  const float w = 5.0f * 16.0f / 9.0f;  // half width at size 5 on 1920x1080
  struct Case { Vector3 screen, world; };
  // Screen z is the distance from the camera, not a world z: from a camera at -10, depth 4 lands
  // at -6 and depth 13 at 3. Pixel 1440 is three quarters across, hence w / 2.
  const Case cases[] = {
      {{960, 540, 10}, {0, 0, 0}},
      {{0, 0, 10}, {-w, -5, 0}},
      {{1920, 1080, 4}, {w, 5, -6}},
      {{1440, 810, 13}, {w / 2, 2.5f, 3}},
  };
  for (const auto& k : cases) {
    ExpectNear(c->ScreenToWorldPoint(k.screen), k.world, "screen to world");
    ExpectNear(c->WorldToScreenPoint(k.world), k.screen, "world to screen");
  }
  ExpectNear(c->ViewportToWorldPoint({1, 1, 1}), {w, 5, -9}, "viewport corner");
  // Screen y grows upwards, so y = 1080 is the top edge.
  Ray r = c->ScreenPointToRay({0, 1080, 0});
  ExpectNear(r.origin, {-w, 5, -10 + c->nearClipPlane}, "ray origin on near plane");
  ExpectNear(r.direction, {0, 0, 1}, "ortho rays are parallel");
}

TEST_F(CameraTest, RotatedOrthographicUsesViewAxes) {
  Camera* c = Make(true, {0, 0, 0}, {0, 90, 0});  // looks along +X, its right is -Z
  const float w = 5.0f * 16.0f / 9.0f;
  ExpectNear(c->ScreenToWorldPoint(960, 540, 4), {4, 0, 0}, "centre");
  ExpectNear(c->ScreenToWorldPoint(1920, 540, 4), {4, 0, -w}, "right edge");
  EXPECT_NEAR(c->WorldToScreenPoint({7, 0, 0}).z, 7, 1e-4);
}

TEST_F(CameraTest, PerspectiveConversionsBothWays) {
  Screen::SetResolution(1000, 500);
  Camera* c = Make(false, {0, 0, 0});
  // The aspect is 2, so at depth 10 the view's half height is 10 and its half width 20. At depth 5
  // they are 5 and 10, which puts (5, -2.5) at pixel (750, 125).
  c->fieldOfView = 90;  // half height = depth
  ExpectNear(c->ViewportToWorldPoint({1, 1, 10}), {20, 10, 10}, "viewport corner");
  ExpectNear(c->WorldToScreenPoint({5, -2.5f, 5}), {750, 125, 5}, "world to screen");
  ExpectNear(c->ScreenToWorldPoint(750, 125, 5), {5, -2.5f, 5}, "screen to world");
  Ray r = c->ScreenPointToRay({1000, 500, 0});
  ExpectNear(r.direction, glm::normalize(Vector3(2, 1, 1)), "ray through the corner");
  ExpectNear(r.origin, {0.6f, 0.3f, 0.3f}, "ray starts on the near plane");
}

TEST_F(CameraTest, ScreenRefusesEmptySize) {
  Screen::SetResolution(0, 10);
  // The refused call leaves the size from the reset in SetUp untouched.
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(CameraTest, MainIsFirstEnabledTaggedOnActiveObject) {
  Camera* untagged = Make(true, {0, 0, 0});
  Camera* disabled = Make(true, {0, 0, 0});
  disabled->gameObject()->setTag("MainCamera");
  disabled->setEnabled(false);
  Camera* good = Make(true, {0, 0, 0});
  good->gameObject()->setTag("MainCamera");
  (void)untagged;
  EXPECT_EQ(Camera::main(), good);
  good->gameObject()->SetActive(false);
  // An untagged camera is no fallback, even when it is the only usable one left.
  EXPECT_EQ(Camera::main(), nullptr);
  disabled->setEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);
}

}  // namespace
