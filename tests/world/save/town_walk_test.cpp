// The tap handler, the walk, the camera rig and the map on a small yard: a flat ground with a
// nav mesh baked under it, a wall on the unwalkable layer, the player and a camera looking down.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/app_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/pointer_script.h"
#include "world/input_camera/mini_map.h"
#include "world/input_camera/pointcontroller.h"
#include "world/input_camera/projectionist.h"
#include "world/input_camera/tap_to_go.h"
#include "world/input_camera/touch_reader.h"
#include "world/save/handler.h"
#include "world/save/saved_transform.h"
#include "world/save/saven_load.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector3;
using world::input_camera::Projectionist;
using world::input_camera::TapToGo;
using world::save::Handler;
namespace fs = std::filesystem;

// Drives taps, walks, camera gestures, saves and the map through the real components on a 40 by 40
// yard. SetUp clears a save folder named after the running test and loads the nav mesh before
// Build places the agent. FingerTap turns a world point into a touch, stepping the host carries it
// to the handler, and the tests then read the answer from the agent's path and the marker's
// colour. Nothing moves unless the host steps, so waits are frame counts, at 60 frames a second.
class Yard : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("kl_town_walk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run may have left: the pausing test expects no save file at first,
    // and a stale one would break that.
    fs::remove_all(folder);
    engine::AppData::SetFolder(folder);
    engine::Screen::SetResolution(800, 600);
    engine::NavBakeInput in;
    // A square from -20 to 20 in x and z, cut into two triangles that share the diagonal and are
    // wound to face up. The wall is not in this input, so the mesh runs on beneath it, and only
    // the wall's layer can refuse a tap there.
    in.vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    in.triangles = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(engine::NavMesh::Load(engine::BakeNavMesh(in).data));
    Build();
  }
  void TearDown() override {
    InputFeed::Reset();
    engine::Screen::Reset();
    engine::AppData::ResetFolder();
    fs::remove_all(folder);
  }
  // The yard's objects, as the town scene places them.
  void Build() {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::PlaneCollider>()->size = {40, 40};
    GameObject* wall = GameObject::Create("Wall");
    wall->setLayer(Handler::kNotWalkableLayer);
    // Centred at height 1 with sides of 2, the wall fills 4 to 6 in x and z and 0 to 2 in y, so
    // its top is at {5, 2, 5}, where the tests tap it.
    wall->transform()->setPosition({5, 1, 5});
    wall->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    player = GameObject::Create("Child");
    player->setTag("Person");
    auto* agent = player->AddComponent<engine::NavMeshAgent>();
    agent->speed = 6;
    agent->acceleration = 40;
    walker = player->AddComponent<TapToGo>();
    GameObject* root = GameObject::Create("Camera Root");
    rigObject = GameObject::Create("Rig");
    rigObject->SetParent(root);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->SetParent(rigObject);
    // Straight above the rig and pitched 90 degrees down, so +z on the ground is up the screen.
    cam->transform()->setLocalPosition({0, 20, 0});
    cam->transform()->setLocalRotation(engine::EulerToQuaternion({90, 0, 0}));
    camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    rig = rigObject->AddComponent<Projectionist>();
    rig->MinZoom = 30;
    rig->MaxZoom = 75;
    marker = GameObject::Create("Goal Marker");
    marker->AddComponent<engine::SpriteRenderer>();
    markerColour = marker->AddComponent<world::input_camera::pointcontroller>();
    GameObject* hub = GameObject::Create("Handler");
    handler = hub->AddComponent<Handler>();
    handler->point = marker;
    handler->Awake();  // the content's marker is set before the handler wakes
    GameObject::Create("Touch")->AddComponent<world::input_camera::TouchReader>();
    host.Step(2);
  }
  // The finger rests for two frames and lifts in the third, so each call also moves the walk and
  // any running timer on by three frames. The point must be in the camera's view when the call is
  // made.
  void FingerTap(Vector3 world) {
    const engine::Vector2 p = kl::test::ScreenPointOf(world);
    InputFeed::SetTouches({{0, p}});
    host.Step(2);
    InputFeed::SetTouches({});
    host.Step(1);
  }
  engine::NavMeshAgent* Agent() { return player->GetComponent<engine::NavMeshAgent>(); }
  // Gives up after 900 frames, 15 seconds, and returns false if the child still has a path. With
  // no path to begin with it returns true without a step.
  bool WalkUntilStill(int maxFrames = 900) {
    for (int i = 0; i < maxFrames && Agent()->hasPath(); ++i) host.Step(1);
    return !Agent()->hasPath();
  }

  // Declared first, so it is built before the other members and destroyed after them, and it is
  // already running when SetUp loads the mesh.
  engine::HeadlessHost host;
  fs::path folder;
  // These pointers own nothing. Build assigns every one of them again, so a test may destroy the
  // objects and call Build for a second scene, but must not use the old pointers in between.
  GameObject* player = nullptr;
  GameObject* rigObject = nullptr;
  GameObject* marker = nullptr;
  TapToGo* walker = nullptr;
  Projectionist* rig = nullptr;
  Handler* handler = nullptr;
  engine::Camera* camera = nullptr;
  world::input_camera::pointcontroller* markerColour = nullptr;
};

TEST_F(Yard, ATapOnTheGroundWalksThereAndTheWalkEndsAtRest) {
  FingerTap({-6, 0, 4});
  ASSERT_TRUE(Agent()->hasPath());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(markerColour->spriteRendererColor, engine::Color::green());
  EXPECT_NEAR(marker->transform()->position().y, Handler::kMarkerLift, 1e-4);
  ASSERT_TRUE(WalkUntilStill());
  // Compared exactly: the end of the path has to leave the agent stopped, not merely slow.
  EXPECT_EQ(Agent()->velocity(), Vector3(0, 0, 0));
  EXPECT_LT(glm::distance(player->transform()->position(), Vector3(-6, 0, 4)), 0.3f);
  EXPECT_FALSE(marker->activeSelf()) << "the marker hides when the child is there";
}

TEST_F(Yard, ATapOnTheUnwalkableLayerShowsARedMarkerThatANewTapDoesNotLoseToTheOldHide) {
  FingerTap({5, 2, 5});  // the wall's top
  EXPECT_FALSE(Agent()->hasPath());
  ASSERT_TRUE(marker->activeSelf());
  EXPECT_EQ(markerColour->spriteRendererColor, engine::Color::red());
  host.Step(60);  // one of the two seconds
  FingerTap({-8, 0, -8});
  EXPECT_EQ(markerColour->spriteRendererColor, engine::Color::green());
  // The red marker is now 60 + 3 + 75 = 138 frames old, past its 120. The green goal is about 11.3
  // units off, some 113 frames at speed 6, so the walk cannot have ended and hidden the marker
  // itself.
  host.Step(75);  // past the red marker's two seconds, the child still on the way
  ASSERT_TRUE(Agent()->hasPath());
  EXPECT_TRUE(marker->activeSelf()) << "the red marker's pending hide took the green one";

  // A tap off the mesh (beyond the baked yard) is refused too; the walk goes on.
  FingerTap({5, 2, 5});
  // Only about 78 frames into that walk, so a path is still expected: a refused tap must not
  // cancel the walk under way.
  EXPECT_TRUE(Agent()->hasPath());
  host.Step(125);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(Yard, TapsDoNothingWhileLockedOrWithWalkingSwitchedOff) {
  Handler::Talk(true);
  host.Step(1);
  FingerTap({-6, 0, 4});
  EXPECT_FALSE(Agent()->hasPath());
  Handler::Talk(false);
  host.Step(1);
  walker->setEnabled(false);
  FingerTap({-6, 0, 4});
  EXPECT_FALSE(Agent()->hasPath());
  walker->setEnabled(true);
  // The same tap works once both switches are back, which shows that the two refusals came from
  // the lock and the disabled walker and not from a badly aimed point.
  FingerTap({-6, 0, 4});
  EXPECT_TRUE(Agent()->hasPath());
}

// A window over the town takes every tap on it, its background too: none walks the child behind it.
TEST_F(Yard, ATapOnAShownWindowWalksNowhere) {
  GameObject* canvas = GameObject::Create("Window Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  GameObject* window = GameObject::Create("Window");
  auto* rt = static_cast<engine::RectTransform*>(window->AddComponent<engine::RectTransform>());
  window->SetParent(canvas, false);
  // Anchored across the full width and from half height to the top, with no extra size, the window
  // covers y 300 to 600 of the 600 pixel screen.
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  window->AddComponent<engine::Image>();
  host.Step(1);
  // The same x and mirrored z, so the two taps differ only in which half of the screen they hit.
  const Vector3 underTheWindow{-6, 0, 4}, besideIt{-6, 0, -4};
  ASSERT_GT(kl::test::ScreenPointOf(underTheWindow).y, 300);
  ASSERT_LT(kl::test::ScreenPointOf(besideIt).y, 300);
  FingerTap(underTheWindow);
  EXPECT_FALSE(Agent()->hasPath());
  EXPECT_FALSE(marker->activeSelf());
  FingerTap(besideIt);
  EXPECT_TRUE(Agent()->hasPath()) << "a tap beside the window walks";
}

// A talk button takes its tap: by the release the talk may have framed the camera, and the
// release's ray would land anywhere. The next tap walks again.
TEST_F(Yard, TheReleaseOfATapThatPressedATalkButtonWalksNowhere) {
  // Called by hand in place of a real button's press. It covers one release only, so the second
  // tap below must walk.
  Handler::ReleaseBelongsToButton();
  FingerTap({-6, 0, 4});
  EXPECT_FALSE(Agent()->hasPath());
  FingerTap({-6, 0, 4});
  EXPECT_TRUE(Agent()->hasPath());
}

TEST_F(Yard, GoToPointandRotateCallsBackOnceTheChildStands) {
  int called = 0;
  // The callback holds a reference to the local counter, so both walks must be over before the
  // test returns.
  engine::Task<void> near = walker->GoToPointandRotate({3, 0, -3}, [&called] { ++called; });
  host.Step(1);
  EXPECT_EQ(called, 0);
  for (int i = 0; i < 600 && called == 0; ++i) host.Step(1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Agent()->velocity(), Vector3(0, 0, 0));
  // The goal lies far outside the yard, which ends at 20. The callback must still come, or a
  // caller waiting for the arrival would wait for good.
  engine::Task<void> far = walker->GoToPointandRotate({90, 0, 90}, [&called] { ++called; });
  host.Step(1);
  EXPECT_EQ(called, 2) << "an unreachable goal calls back after one frame";
}

TEST_F(Yard, PausingSavesThePlaceAndTheNextWakeStandsTheChildThere) {
  // Setting positions and calling Skipper puts the child there at once, without a walk.
  walker->positions = {7, 0, -4};
  walker->Skipper();
  host.Step(1);
  handler->OnApplicationPause(false);  // resuming saves nothing
  EXPECT_FALSE(fs::exists(world::save::SavenLoad::PathOf(world::save::SavenLoad::kSaveDataFile)));
  Handler::Talk(true);
  host.Step(1);
  handler->OnApplicationPause(true);  // nor pausing while locked
  EXPECT_FALSE(fs::exists(world::save::SavenLoad::PathOf(world::save::SavenLoad::kSaveDataFile)));
  Handler::Talk(false);
  host.Step(1);
  // Capturing starts only now, so the message can come from no earlier call.
  engine::LogCapture log;
  handler->OnApplicationPause(true);
  EXPECT_TRUE(log.Contains("Game data saved!"));

  // The next start: a fresh scene, the child where the scene puts it until the load.
  engine::Destroy(player);
  // The root goes, not just the rig, so that the old main camera leaves with it before Build makes
  // another.
  engine::Destroy(rigObject->parent());
  engine::Destroy(handler->gameObject());
  host.Step(1);
  world::save::SavedTransform::Reset();
  Build();
  host.Step(2);
  // Build gives the new child no position, so this place can only have come from the save file.
  EXPECT_LT(glm::distance(player->transform()->position(), Vector3(7, 0, -4)), 0.3f);
  EXPECT_TRUE(player->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
}

TEST_F(Yard, ANameTheSaveFileLacksStaysWhereTheSceneHasIt) {
  // A file written by a world whose child had another name.
  player->setName("Someone Else");
  // The save is written under the other name with a place unlike the later {-3, 0, 2}. If loading
  // matched the child wrongly, it would jump to {7, 0, -4} and the distance check would fail.
  walker->positions = {7, 0, -4};
  walker->Skipper();
  ASSERT_TRUE(world::save::SavenLoad::SaveData().Result());
  player->setName("Child");
  walker->positions = {-3, 0, 2};
  walker->Skipper();
  world::save::SavedTransform::Reset();
  engine::LogCapture log;
  engine::Task<bool> t = world::save::SavenLoad::LoadData();
  host.Step(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_LT(glm::distance(player->transform()->position(), Vector3(-3, 0, 2)), 0.3f);
  EXPECT_TRUE(log.ContainsSubstring("holds no \"Child\""));
}

TEST_F(Yard, PanIsClampedPinchZoomIsBoundedAndASameNameTargetChangesNothing) {
  rig->leftBotton = {-10, 0, -10};
  rig->rightUp = {10, 0, 10};
  // One finger from the bottom of the screen to the top: a long pan.
  kl::test::DragAt(host, {400, 50}, {400, 590}, 8);
  host.Step(30);
  EXPECT_NEAR(rigObject->transform()->position().z, -10, 1e-3);
  EXPECT_NEAR(rigObject->transform()->position().y, 0, 1e-3) << "the height is never clamped";

  // Each pinch starts from the view the last one left: closing the fingers by a whole
  // sqrt(width x height) widens it by 45 degrees, within [MinZoom, MaxZoom].
  struct Pinch {
    // from and to are the gaps between the fingers in pixels. With sqrt(800 x 600) about 692.8,
    // 600 pixels are worth about 39 degrees: 60 - 39 = 21 stops at 30, then 30 + 39 = 69, and the
    // last 100 pixels add 6.5 to give 75.5, which stops at 75.
    float from, to, fov;
  } pinches[] = {{100, 700, 30}, {700, 100, 30 + 600 / std::sqrt(800.0f * 600) * 45}, {200, 100, 75}};
  for (const Pinch& p : pinches) {
    SCOPED_TRACE(std::to_string(p.from) + " -> " + std::to_string(p.to));
    InputFeed::SetTouches({{0, {400 - p.from / 2, 300}}, {1, {400 + p.from / 2, 300}}});
    host.Step(1);
    // The first frame only sets the starting gap, the change comes here in one jump, and 40 frames
    // let the view settle.
    InputFeed::SetTouches({{0, {400 - p.to / 2, 300}}, {1, {400 + p.to / 2, 300}}});
    host.Step(40);
    // Both fingers must lift for a frame between pinches. The second ends at a gap of 100 and the
    // third starts at 200, a difference that would otherwise count as a pinch of its own.
    InputFeed::SetTouches({});
    host.Step(1);
    EXPECT_NEAR(camera->fieldOfView, p.fov, 0.05f);
  }

  const float speed = rig->Speed;
  rig->SetTarget(player->transform());
  // A new target adds Acceleration to Speed once. The twin below is another object with the same
  // name, and as names decide, it adds nothing.
  EXPECT_EQ(rig->Speed, speed + rig->Acceleration);
  GameObject* twin = GameObject::Create("Child");
  rig->SetTarget(twin->transform());
  EXPECT_EQ(rig->Speed, speed + rig->Acceleration) << "a target of the same name is no new target";
}

TEST_F(Yard, OnlyTheLastChosenMapPointTeleportsAndTheMapGoes) {
  GameObject* window = GameObject::Create("Mini Map");
  GameObject* mapObject = GameObject::Create("Map");
  mapObject->SetParent(window);
  GameObject* confirmObject = GameObject::Create("Confirm");
  confirmObject->SetParent(window);
  auto* confirm = confirmObject->AddComponent<world::input_camera::ConfirmWindow>();
  auto* go = GameObject::Create("Go")->AddComponent<engine::Button>();
  confirm->button = go;
  auto* map = mapObject->AddComponent<world::input_camera::MiniMap>();
  // The map and its confirm window point at each other, and both links are set before Awake is
  // called by hand.
  map->confirmWindow = confirm;
  confirm->miniMap = map;
  map->Awake();
  host.Step(2);
  EXPECT_TRUE(Handler::inTalk()) << "the open map locks the world";
  EXPECT_FALSE(confirmObject->activeSelf());
  auto dot = [&](const char* name, Vector3 at) {
    GameObject* d = GameObject::Create(name);
    d->SetParent(mapObject);
    auto* e = d->AddComponent<world::input_camera::EventDot>();
    e->teleportPosition = at;
    e->Awake();
    return e;
  };
  auto* first = dot("First", {-12, 0, -12});
  auto* second = dot("Second", {12, 0, 8});
  first->OnButtonClick();
  second->OnButtonClick();
  EXPECT_TRUE(confirmObject->activeSelf());
  // A raw pointer would dangle once the window is destroyed, while the Ref turns false and can be
  // tested.
  engine::Ref<GameObject> windowRef(window);
  go->onClick.Invoke();
  host.Step(2);
  EXPECT_LT(glm::distance(player->transform()->position(), Vector3(12, 0, 8)), 0.3f);
  EXPECT_FALSE(windowRef) << "the map window is gone";
  // The lock taken when the map opened has to go with it, or taps would stay refused.
  EXPECT_FALSE(Handler::inTalk());
}

}  // namespace
