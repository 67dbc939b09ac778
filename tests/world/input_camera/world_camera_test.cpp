// The world camera's second half: the focus camera of a talk, scenery made see-through between
// the child and the camera, and the screen blur of a shown panel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"
#include "engine/ui/image.h"
#include "world/input_camera/focus_camera_projectonist.h"
#include "world/input_camera/mini_map.h"
#include "world/input_camera/object_hider.h"
#include "world/input_camera/projectionist.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace world::input_camera;

// Shared by the talk and compass tests. The camera and mover pointers stay null until BuildRig
// runs, so each test calls it first and picks its own smoothing speed there.
class WorldCamera : public ::testing::Test {
 protected:
  // Camera Root: the rig (with the main camera) first, the focus camera second.
  void BuildRig(float speed) {
    GameObject* root = GameObject::Create("Camera Root");
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetParent(root->transform(), false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetParent(rig->transform(), false);
    // A local offset under the rig, so moving or turning the rig carries the camera along.
    cam->transform()->setLocalPosition({0, 16, -15});
    cam->setTag("MainCamera");
    main = cam->AddComponent<engine::Camera>();
    main->fieldOfView = 50;
    GameObject* f = GameObject::Create("Focus Camera");
    f->transform()->SetParent(root->transform(), false);
    // Both cameras carry the same tag, so which one Camera::main() returns is decided by which of
    // them is enabled, and a talk has to switch both.
    f->setTag("MainCamera");
    focus = f->AddComponent<engine::Camera>();
    // The focus camera and its mover start switched off, which leaves the rig's camera as the main
    // one until StartTalk.
    focus->setEnabled(false);
    focusMover = f->AddComponent<FocusCameraProjectonist>();
    focusMover->setEnabled(false);
    // The mover is given only its speed here. It gets no reference to the focus camera and has to
    // find it by itself.
    rigMover = rig->AddComponent<Projectionist>();
    rigMover->Speed = speed;
  }
  engine::HeadlessHost host;
  engine::Camera* main = nullptr;
  engine::Camera* focus = nullptr;
  FocusCameraProjectonist* focusMover = nullptr;
  Projectionist* rigMover = nullptr;
};

TEST_F(WorldCamera, ATalkFramesWithTheFocusCameraEasingToItsEndZoomAndItsEndGivesTheRigBack) {
  BuildRig(0.05f);  // a slow smoothing speed (0.05 x 50 / 0.5 = 5), to watch the easing
  host.Step(1);
  Projectionist::TalkRules rules;
  rules.StartZoom = 70;
  rules.EndZoom = 50;
  rules.Offset = {-24, 8, 5};
  rules.rotation = {40, 0, 0};
  rigMover->StartTalk(rules);
  EXPECT_EQ(engine::Camera::main(), focus);
  EXPECT_FALSE(main->enabled());
  EXPECT_FLOAT_EQ(focus->fieldOfView, 70);
  // The rules set only zooms, an offset and a rotation, so the camera stands exactly at the offset
  // as soon as StartTalk returns, before any frame runs.
  EXPECT_EQ(focus->transform()->position(), rules.Offset);
  // Compared with a tolerance because the angles are read back from the stored rotation and carry
  // rounding.
  EXPECT_LT(glm::length(focus->transform()->eulerAngles() - rules.rotation), 1e-3f);
  host.Step(1);
  const float after1 = focus->fieldOfView;
  EXPECT_LT(after1, 70);
  EXPECT_GT(after1, 50) << "it eases, it does not jump";
  // The zoom starts 70 - 50 = 20 away from its end, so being within 0.01 means that all but one
  // part in 2000 of the gap has closed.
  host.Step(120);
  EXPECT_NEAR(focus->fieldOfView, 50, 0.01f);

  rigMover->EndTalk();
  EXPECT_EQ(engine::Camera::main(), main);
  EXPECT_FALSE(focus->enabled());
  EXPECT_FALSE(focusMover->enabled());
  // Frames run after the end show that nothing drives the focus camera any more: with its mover
  // disabled it stays where the talk left it.
  host.Step(2);
  EXPECT_EQ(focus->transform()->position(), rules.Offset) << "left for the next talk to overwrite";

  // 80 differs from the 70 of the first talk, so the check below fails if StartTalk() without
  // arguments reuses the earlier rules.
  rigMover->standartRules.StartZoom = 80;
  rigMover->StartTalk();
  EXPECT_FLOAT_EQ(focus->fieldOfView, 80) << "without rules, the standard framing";
}

// Sets up one line of sight: the camera at (0, 10, -10) and the child at the origin. A block at
// (0, 5, -5) sits on the midpoint of that line. The fixture owns the two replacement materials,
// and a hider is only handed pointers to them.
class Hiding : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 10, -10});
    cam->AddComponent<engine::Camera>();
    trees = GameObject::Create("Trees");
    child = GameObject::Create("Child");
  }
  GameObject* Block(const char* name, Vector3 at, GameObject* parent) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    // Set after parenting and in world space, so the block stands at the given point whatever its
    // parent.
    g->transform()->setPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    // Only a colour is given, no material. A null shared material therefore means that the hider
    // has not touched the block.
    g->AddComponent<engine::MeshRenderer>()->materialColor = {0.2f, 0.8f, 0.2f, 1};
    return g;
  }
  static engine::Material* MaterialOf(GameObject* g) { return g->GetComponent<engine::MeshRenderer>()->sharedMaterial.get(); }
  void HideWithMaterials(ObjectHider* hider) {
    hider->transparentMaterial = seeThrough.get();
    hider->treeMaterial = tree.get();
  }
  engine::HeadlessHost host;
  std::unique_ptr<engine::Material> seeThrough = engine::Material::Create(nullptr);
  std::unique_ptr<engine::Material> tree = engine::Material::Create(nullptr);
  GameObject* trees = nullptr;
  GameObject* child = nullptr;
};

TEST_F(Hiding, ATreeInTheWayTurnsSeeThroughAtTheNextCheckAndComesBackOnceTheViewIsClear) {
  child->SetActive(false);  // the hub is set before it wakes, as a scene sets it
  auto* hider = child->AddComponent<ObjectHider>();
  hider->treeHub = trees->transform();
  HideWithMaterials(hider);
  child->SetActive(true);
  // Halfway between camera and child, with a collider 2 units wide, so the view line runs through
  // its centre.
  GameObject* inTheWay = Block("Tree", {0, 5, -5}, trees);
  host.Step(1);
  // One frame and 0.4 seconds stay below the half-second interval. The 0.2 seconds that follow
  // bring the total past 0.6, so exactly the first check has run by then.
  host.StepSeconds(0.4);
  EXPECT_EQ(MaterialOf(inTheWay), nullptr) << "not before half a second";
  host.StepSeconds(0.2);
  EXPECT_EQ(MaterialOf(inTheWay), seeThrough.get());
  EXPECT_EQ(hider->hiddenObjects.size(), 1u);
  // Long enough for further checks while the tree still blocks the view; an entry added at each
  // check would make the list grow.
  host.StepSeconds(1.0);
  EXPECT_EQ(hider->hiddenObjects.size(), 1u) << "hidden once, however often it is checked";

  // The box now spans x from 29 to 31, far from the view line at x = 0, and 0.6 seconds is enough
  // for the next check to notice.
  inTheWay->transform()->setPosition({30, 5, -5});
  host.StepSeconds(0.6);
  // Coming back does not restore the null material the block began with: the hider assigns its
  // tree material, while the renderer's own colour has to survive the swap.
  EXPECT_EQ(MaterialOf(inTheWay), tree.get()) << "the tree material is back";
  EXPECT_EQ(inTheWay->GetComponent<engine::MeshRenderer>()->materialColor, engine::Color(0.2f, 0.8f, 0.2f, 1));
  EXPECT_TRUE(hider->hiddenObjects.empty());

  // Same place and same collider as the tree had, but without a parent, so only the missing tree
  // hub can spare it through the checks of the next 1.1 seconds.
  GameObject* house = Block("House", {0, 5, -5}, nullptr);
  host.StepSeconds(1.1);
  EXPECT_EQ(MaterialOf(house), nullptr) << "only what stands under the tree hub is hidden";
}

TEST_F(Hiding, AHiderWithoutItsMaterialsSaysSoAndLeavesTheSceneryAsItIs) {
  child->SetActive(false);
  auto* hider = child->AddComponent<ObjectHider>();
  hider->treeHub = trees->transform();
  // Capturing starts before the child is activated, because the hider reports its missing
  // materials as it wakes.
  engine::LogCapture log;
  child->SetActive(true);
  EXPECT_TRUE(log.ContainsSubstring("a material is missing"));
  GameObject* inTheWay = Block("Tree", {0, 5, -5}, trees);
  host.StepSeconds(1.1);
  EXPECT_EQ(MaterialOf(inTheWay), nullptr) << "drawn in its own colour";
}

TEST_F(Hiding, WithoutATreeHubNothingIsEverChecked) {
  // The child is active here, so the hider wakes with no hub set. Materials and a tree in the way
  // are supplied, which leaves the missing hub as the only reason for nothing to happen.
  auto* hider = child->AddComponent<ObjectHider>();
  HideWithMaterials(hider);
  GameObject* inTheWay = Block("Tree", {0, 5, -5}, trees);
  host.StepSeconds(2);
  EXPECT_FALSE(hider->needtoCheck);
  EXPECT_EQ(MaterialOf(inTheWay), nullptr);
}

TEST(ScreenBlur, AShownPanelBlursTheScreenForOneSecondAndHidingItEndsTheBlur) {
  engine::HeadlessHost host;
  GameObject* panel = GameObject::Create("Mini Map");
  // Hidden before the switcher is added, so that adding it does not count as showing the panel.
  panel->SetActive(false);
  panel->AddComponent<BlurCameraSwitcher>();
  host.Step(1);
  EXPECT_FALSE(engine::PostEffects::IsEnabled(engine::PostEffects::kBlur));
  panel->SetActive(true);
  host.Step(1);
  EXPECT_TRUE(engine::PostEffects::IsEnabled(engine::PostEffects::kBlur));
  host.StepSeconds(0.8);
  EXPECT_TRUE(engine::PostEffects::IsEnabled(engine::PostEffects::kBlur));
  // 0.8 + 0.3 = 1.1 seconds since the panel was shown, just past the one second the blur lasts,
  // while the panel itself is still open.
  host.StepSeconds(0.3);
  EXPECT_FALSE(engine::PostEffects::IsEnabled(engine::PostEffects::kBlur)) << "a second later";
  // The blur of the first showing has run out, so the panel is hidden and shown again to start a
  // new one.
  panel->SetActive(false);
  panel->SetActive(true);
  host.StepSeconds(0.5);
  // Only half of the second has passed, and no frame runs before the check, so hiding must end the
  // blur at once and not leave it to the timer.
  panel->SetActive(false);
  EXPECT_FALSE(engine::PostEffects::IsEnabled(engine::PostEffects::kBlur));
}

// The compass turns with the rig's yaw against the destination's bearing and hides while the rig
// is within 15 units of it, wherever the child stands.
TEST_F(WorldCamera, TheCompassPointsFromTheRigAndHidesWithinFifteenUnits) {
  BuildRig(1);
  rigMover->setEnabled(false);  // the rig stays where the test puts it
  engine::Transform* rig = rigMover->transform();
  GameObject* arrow = GameObject::Create("Compass");
  auto* image = arrow->AddComponent<engine::Image>();
  auto* compass = arrow->AddComponent<Compas>();
  host.Step(1);
  // The expected angle is the rig's yaw minus the destination's bearing minus 90, brought into 0
  // to 360. For a bearing of 90 and no yaw that is -180, so 180; for a bearing of 0 and a yaw of
  // 30 it is -60, so 300.
  struct Case {
    Vector3 destination;
    float rigYaw;
    float z;  // the arrow's screen angle, degrees
  } cases[] = {
      {{0, 0, 20}, 0, 270},    // straight ahead: the bearing 0, minus 90
      {{20, 0, 0}, 0, 180},    // to the right: bearing 90
      {{-20, 0, 0}, 0, 0},     // to the left: bearing -90
      {{0, 0, 20}, 30, 300},   // the rig turned 30 degrees: the arrow turns with it
      {{0, 5, 16}, 0, 270},    // height counts in the distance, not in the angle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.destination.x) + "," + std::to_string(c.destination.z) + " yaw " + std::to_string(c.rigYaw));
    rig->setPosition({0, 0, 0});
    rig->setRotation(engine::EulerToQuaternion({0, c.rigYaw, 0}));
    compass->Destination = c.destination;
    host.Step(1);
    // Every destination in the table is at least 16 units away, so the arrow has to show in each
    // case.
    EXPECT_TRUE(image->enabled());
    // The angle may be read back as negative; adding 360 and taking the remainder brings it into 0
    // to 360.
    const float z = std::fmod(arrow->transform()->eulerAngles().z + 360.f, 360.f);
    // Measures the shorter way round the circle. An arrow at 359.98 where 0 is expected differs by
    // 359.98 one way but by 0.02 the other, and passes.
    EXPECT_NEAR(std::min(std::fabs(z - c.z), 360.f - std::fabs(z - c.z)), 0.f, 0.05f) << z;
  }
  compass->Destination = {0, 0, 14.9f};
  host.Step(1);
  EXPECT_FALSE(image->enabled()) << "within 15 units the arrow hides";
  // The loop left the rig at the origin, so backing off by 0.2 makes the distance 14.9 + 0.2 =
  // 15.1.
  rig->setPosition({0, 0, -0.2f});
  host.Step(1);
  EXPECT_TRUE(image->enabled()) << "15.1 units away it is back";
  // 14.9 - 5 = 9.9 units away, so the arrow hides again when the rig is what moves closer.
  rig->setPosition({0, 0, 5});
  host.Step(1);
  EXPECT_FALSE(image->enabled());
}

}  // namespace
