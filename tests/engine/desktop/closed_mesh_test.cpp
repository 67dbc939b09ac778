// The desktop renderer leaves out the faces of a closed mesh turned from the eye, where they
// cannot show: never inside the mesh, never where the near plane cuts it open, and the right
// faces for a mirrored one.
#include "engine/desktop/closed_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/image/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "tests/engine/desktop/open_desktop.h"
#include "tests/engine/desktop/test_blocks.h"

using namespace engine;
using engine::desktop::ClosedWinding;

namespace {

// The corners of each of the mesh's triangles, in order.
std::vector<Vector3> Corners(const Mesh& m) {
  std::vector<Vector3> out;
  for (int t : m.triangles) out.push_back(m.vertices[size_t(t)]);
  return out;
}

std::vector<Vector3> Reversed(std::vector<Vector3> c) {
  for (size_t i = 0; i + 2 < c.size(); i += 3) std::swap(c[i + 1], c[i + 2]);
  return c;
}

std::vector<Vector3> Moved(std::vector<Vector3> c, Vector3 by) {
  for (Vector3& p : c) p += by;
  return c;
}

std::vector<Vector3> Joined(std::vector<Vector3> a, const std::vector<Vector3>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A globe of rings and slices whose first and last rings sit on the poles: the triangles there
// have two corners at the same place.
std::vector<Vector3> Globe() {
  const int rings = 6, slices = 8;
  auto at = [&](int r, int s) {
    if (r == 0 || r == rings) return Vector3(0, r == 0 ? 1 : -1, 0);
    const float a = float(M_PI) * float(r) / rings, b = 2 * float(M_PI) * float(s % slices) / slices;
    return Vector3(std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b));
  };
  std::vector<Vector3> c;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < slices; ++s) c.insert(c.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
  return c;
}

TEST(ClosedWinding, OnlyAMeshThatClosesWithEveryFaceTurnedAlikeCounts) {
  HeadlessHost host;
  const std::vector<Vector3> cube = Corners(*test::Cube());
  const int turn = ClosedWinding(cube);
  ASSERT_NE(turn, 0) << "the test cube is closed";
  std::vector<Vector3> open(cube.begin(), cube.end() - 6);  // one side left out
  std::vector<Vector3> fin = cube;  // a third face on one of the cube's edges
  fin.insert(fin.end(), {cube[0], cube[1], Vector3(0, 3, 0)});
  const std::vector<Vector3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    const char* what;
    std::vector<Vector3> corners;
    int expected;
  };
  const std::vector<Case> cases = {
      {"turned the other way", Reversed(cube), -turn},
      {"two cubes apart, turned alike", Joined(cube, Moved(cube, {3, 0, 0})), turn},
      {"two cubes turned differently", Joined(cube, Moved(Reversed(cube), {3, 0, 0})), 0},
      {"a side left out", open, 0},
      {"an edge with three faces", fin, 0},
      {"a face shown from both sides", Joined(quad, Reversed(quad)), 0},
      {"too few faces", std::vector<Vector3>(cube.begin(), cube.begin() + 9), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClosedWinding(c.corners), c.expected) << c.what;
  EXPECT_NE(ClosedWinding(Globe()), 0) << "a globe with points at its poles";
}

constexpr int kW = 160, kH = 120;

class ClosedMeshes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::OpenHiddenDesktop(desktop, kW, kH)); }
  void TearDown() override { desktop.Close(); }
  Bitmap Frame() {
    desktop.Invalidate();
    desktop.RunFrame(1.0 / 60);
    return desktop.ReadPixels();
  }
  // Pixels of the frame in the camera's background colour.
  int Background(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) {
        const Rgba p = b.At(x, y);
        n += std::abs(p.r - 25) <= 2 && std::abs(p.g - 51) <= 2 && std::abs(p.b - 76) <= 2;
      }
    return n;
  }
  Camera* Eye(Vector3 at, Vector3 target) {
    Camera* cam = test::MainCamera(at);
    cam->transform()->LookAt(target);
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    return cam;
  }

  HeadlessHost host;
  DesktopHost desktop;
};

TEST_F(ClosedMeshes, SeenFromOutsideTheyShowWhatTheirOpenTwinShows) {
  // The cube without its bottom is open, so all its faces are drawn; the bottom is out of sight.
  Mesh* closed = test::Cube();
  std::vector<int> tris = closed->triangles;
  Mesh* open = nullptr;
  for (size_t i = 0; i < tris.size(); i += 3) {
    bool bottom = true;
    for (int k = 0; k < 3; ++k) bottom = bottom && closed->vertices[size_t(tris[i + k])].y < 0;
    if (bottom) {
      tris.erase(tris.begin() + std::ptrdiff_t(i), tris.begin() + std::ptrdiff_t(i + 3));
      i -= 3;
    }
  }
  open = Mesh::Create(closed->vertices, tris);
  Eye({2, 3, -4}, {0, 0, 0});
  struct Case {
    const char* what;
    Vector3 scale;
  };
  for (const Case& c : {Case{"as made", {3, 2, 2}}, Case{"mirrored", {-3, 2, 2}}}) {
    SCOPED_TRACE(c.what);
    GameObject* a = test::Block(closed, "Closed", {0, 0, 0}, c.scale, {0.9f, 0.4f, 0.2f, 1});
    const Bitmap shown = Frame();
    Destroy(a);
    GameObject* b = test::Block(open, "Open", {0, 0, 0}, c.scale, {0.9f, 0.4f, 0.2f, 1});
    const Bitmap twin = Frame();
    Destroy(b);
    ASSERT_FALSE(shown.Empty());
    EXPECT_LT(Background(shown), kW * kH * 9 / 10) << "the block fills a tenth of the frame";
    int differ = 0;
    for (size_t i = 0; i < shown.Pixels().size(); i += 4)
      differ += std::abs(int(shown.Pixels()[i]) - int(twin.Pixels()[i])) > 2;
    EXPECT_LE(differ, 3) << "pixels that differ from the open twin's picture";
  }
}

TEST_F(ClosedMeshes, FromInsideOrCutByTheNearPlaneTheirInsideShows) {
  Mesh* cube = test::Cube();
  struct Case {
    const char* what;
    Vector3 eye, target;
  };
  // A room of one closed box, 10 wide: from inside, every pixel is a wall. From just outside,
  // nearer than the near plane (0.3), the wall in front is cut away and the far walls show.
  const std::vector<Case> cases = {
      {"inside", {0, 0, 0}, {0, 0, 1}},
      {"inside, looking at a corner", {1, 1, 1}, {5, 5, 5}},
      {"the near plane cuts it", {0, 0, -5.1f}, {0, 0, 0}},
  };
  test::Block(cube, "Room", {0, 0, 0}, {10, 10, 10}, {0.8f, 0.8f, 0.7f, 1});
  Camera* cam = Eye({0, 0, 0}, {0, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->transform()->setPosition(c.eye);
    cam->transform()->LookAt(c.target);
    const Bitmap shown = Frame();
    ASSERT_FALSE(shown.Empty());
    EXPECT_EQ(Background(shown), 0) << "pixels where the walls should show";
  }
}

}  // namespace
