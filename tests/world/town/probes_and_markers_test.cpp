// The off-screen button, the sound copy and the size probe.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/audio/wav_file.h"
#include "world/town/probes_and_markers.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace world::town;

// Fixture with a headless host that advances the engine frame by frame, and one camera at z = -10.
// The tests place objects relative to that camera, so moving it changes which of them count as
// seen.
class Probes : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
  }
  // Makes an object that can be measured and seen: a mesh filter supplies the shape and a mesh
  // renderer supplies the world bounds. The default scale leaves a unit cube centred on the given
  // position.
  static GameObject* Box(const char* name, Vector3 at, Vector3 scale = {1, 1, 1}) {
    std::vector<Vector3> v;
    // The low three bits of i pick the sign of x, y and z, so i = 5 (binary 101) gives (0.5, -0.5,
    // 0.5). The eight corners span the unit cube, and the single triangle below is enough to make
    // a mesh.
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->transform()->setLocalScale(scale);
    g->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Create(v, {0, 1, 2});
    g->AddComponent<engine::MeshRenderer>();
    return g;
  }
  engine::HeadlessHost host;
};

TEST_F(Probes, TheCentreButtonShowsWhileTheChildIsOffScreenAndHidesWhenSeen) {
  GameObject* button = GameObject::Create("Centre Button");
  button->setTag("CentBut");
  GameObject* child = Box("Child", {0, 0, 0});
  child->AddComponent<VisabilityObj>();
  host.Step(1);
  EXPECT_FALSE(button->activeSelf()) << "seen: the button hides";
  child->transform()->setPosition({500, 0, 0});
  host.Step(1);
  EXPECT_TRUE(button->activeSelf()) << "off to the side";
  child->transform()->setPosition({0, 0, -30});
  host.Step(1);
  EXPECT_TRUE(button->activeSelf()) << "behind the camera";
  // At scale 4 the box reaches from z = -12.2 to -8.2. Its centre lies behind the camera at -10
  // but its front part does not, so a test of the centre alone would give the wrong answer here.
  child->transform()->setPosition({0, 0, -10.2f});
  child->transform()->setLocalScale({4, 4, 4});
  host.Step(1);
  EXPECT_FALSE(button->activeSelf()) << "round the camera, partly in front";
  // Without a button nothing happens, and a destroyed button is not touched.
  engine::Destroy(button);
  child->transform()->setPosition({500, 0, 0});
  host.Step(2);
}

TEST_F(Probes, AButtonThatWakesAfterTheChildIsStillFound) {
  GameObject* child = Box("Child", {0, 0, 0});
  child->AddComponent<VisabilityObj>();
  // The button does not exist yet when the component is added, so a lookup made once at that
  // moment would miss it.
  GameObject* button = GameObject::Create("Centre Button");  // a later root of the scene
  button->setTag("CentBut");
  host.Step(1);
  EXPECT_FALSE(button->activeSelf()) << "seen: the button hides";
}

TEST_F(Probes, TheSoundFlagFollowsTheSource) {
  engine::AudioSystem::Reset();
  auto clip = std::make_unique<engine::AudioClip>();
  clip->file = audio_test::WriteSilentWav("babah.wav", 0.5);
  GameObject* g = GameObject::Create("Cannon");
  auto* source = g->AddComponent<engine::AudioSource>();
  source->clip = clip.get();
  auto* flag = g->AddComponent<Babah>();
  host.Step(1);
  EXPECT_FALSE(flag->isPlaying);
  source->Play();
  host.Step(1);
  EXPECT_TRUE(flag->isPlaying);
  // Sixty frames of 1/60 s make one second, well past the end of the half-second clip.
  host.Step(60);
  EXPECT_FALSE(flag->isPlaying) << "the half-second clip has ended";
  // The source holds a raw pointer to the clip, which this function owns. The object is destroyed
  // and a frame is run while the clip is still alive.
  engine::Destroy(g);
  host.Step(1);
  engine::AudioSystem::Reset();
}

TEST_F(Probes, TheSizeProbeLogsOnceWhenAsked) {
  // Three different scales keep the axes apart in the log: x gives 2 * 2 = 4 as the length, y
  // gives 3 * 3 = 9 as the height and z gives 4 * 4 = 16 as the width.
  GameObject* g = Box("Body", {0, 0, 0}, {2, 3, 4});
  auto* sizer = g->AddComponent<Sizer>();
  engine::LogCapture log;
  host.Step(2);
  EXPECT_TRUE(log.Lines().empty()) << "nothing measured until asked";
  sizer->calculate = true;
  host.Step(1);
  EXPECT_FALSE(sizer->calculate);
  // The renderer's world box times the world scale again, as the probe always measured.
  EXPECT_TRUE(log.Contains("width16")) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains("height9"));
  EXPECT_TRUE(log.Contains("length4"));
  host.Step(2);
  // The probe cleared its own flag after measuring, so two more frames add no second line.
  EXPECT_EQ(log.Count("width16"), 1u);

  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<Sizer>()->calculate = true;
  host.Step(1);
  EXPECT_TRUE(log.ContainsSubstring("Sizer on Bare: no renderer to measure"));
}

}  // namespace
