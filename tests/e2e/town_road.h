#pragma once
// The walkable town entered from the launcher's town button: a tap walks the child and the walk
// ends at rest, a tap on a tree shows the red marker, two fingers zoom and turn the camera, the
// map teleports, a tapped door opens the way into the room the focus camera frames, the portal
// leads home, and on return the child stands where they left.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/rewards/daily_reward_panel.h"
#include "app/widgets/expand_image_animation.h"
#include "core/shell/tutorial_screen.h"
#include "engine/animation/animator.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/e2e/road_fixture.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/effects/outline.h"
#include "world/input_camera/pointcontroller.h"
#include "world/input_camera/projectionist.h"
#include "world/save/handler.h"

namespace e2e {

inline constexpr const char* kTown = "3Dworld";

template <class Road>
class TownRoad : public Road {
 protected:
  using Road::Frame;
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // One finger down for two frames, then lifted.
  void FingerTap(engine::Vector2 p) {
    engine::InputFeed::SetTouches({{0, p}});
    Frames(2);
    engine::InputFeed::SetTouches({});
    Frame();
  }
  void FingerTapWorld(engine::Vector3 world) { FingerTap(kl::test::ScreenPointOf(world)); }

  // Two fingers about the screen centre from `from` apart to `to` apart, turning by `degrees`.
  void TwoFingers(float from, float to, float degrees, int steps = 12) {
    const engine::Vector2 c{640, 360};
    auto place = [&c](float apart, float deg) {
      const float a = deg * engine::kDeg2Rad;
      const engine::Vector2 d{std::cos(a) * apart / 2, std::sin(a) * apart / 2};
      engine::InputFeed::SetTouches({{0, c - d}, {1, c + d}});
    };
    place(from, 0);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      place(from + (to - from) * t, degrees * t);
      Frame();
    }
    engine::InputFeed::SetTouches({});
    Frames(2);
  }

  static engine::GameObject* Child() { return engine::GameObject::FindWithTag("Person"); }
  static engine::NavMeshAgent* Agent() {
    engine::GameObject* c = Child();
    return c ? c->GetComponent<engine::NavMeshAgent>() : nullptr;
  }
  // The child's figure: its walk plays while the agent moves, its idle once it stands.
  static bool ChildPlays(const char* state) {
    engine::GameObject* c = Child();
    engine::Transform* model = c ? c->transform()->Find("Model") : nullptr;
    engine::Animator* a = model ? model->gameObject()->GetComponent<engine::Animator>() : nullptr;
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  static engine::GameObject* Marker() { return engine::GameObject::Find("Goal Marker"); }

  void EnterTheTown() {
    engine::GameObject* button = engine::GameObject::Find("World Button");
    ASSERT_NE(button, nullptr) << "the launcher has no town button";
    this->Tap(button);
    ASSERT_TRUE(this->WaitForScene(kTown));
    PassTheWelcome();
    Frames(20);
    ASSERT_NE(Agent(), nullptr);
    ASSERT_TRUE(Agent()->isOnNavMesh()) << "the child is not on the town's nav mesh";
  }

  // The first visit's tutorial walked through, and the day's reward window closed when it came.
  void PassTheWelcome() {
    // The window goes with its last page's press, so it is held by a checked handle.
    engine::Ref<core::shell::TutorialScreen> tutorial(
        engine::GameObject::FindObjectOfType<core::shell::TutorialScreen>());
    for (size_t page = 0; tutorial && page < tutorial->pages.size(); ++page) {
      Frames(2);
      this->Tap(tutorial->pages[page]->FindChild("Next Button"));
    }
    auto* hub = world::dialogue::CuttedWorldLauncher::Instance().get();
    ASSERT_NE(hub, nullptr) << "the town has no dialogue hub";
    ASSERT_TRUE(PumpUntil([hub] { return hub->EntryDone(); }, 600)) << "the town's welcome never ended";
    if (auto* reward = engine::GameObject::FindObjectOfType<app::rewards::DailyRewardPanel>()) {
      Frames(2);
      this->Tap(reward->gameObject()->FindChild("Close Button"));
      Frames(2);
    }
    ASSERT_TRUE(PumpUntil([] { return !world::save::Handler::inTalk(); }, 10)) << "the world stays locked after its welcome";
  }

  void WalkTheTown() {
    EnterTheTown();
    Page("town");

    // A tap on the pavement walks the child there with a green marker; the walk ends at rest.
    const engine::Vector3 goal{-3, 0, -6};
    FingerTapWorld(goal);
    ASSERT_TRUE(Agent()->hasPath()) << "the tap did not start a walk";
    engine::GameObject* marker = Marker();
    ASSERT_TRUE(marker && marker->activeSelf());
    EXPECT_EQ(marker->GetComponent<world::input_camera::pointcontroller>()->spriteRendererColor, engine::Color::green());
    Frames(12);
    EXPECT_TRUE(PumpUntil([] { return ChildPlays("Walk"); }, 60)) << "the child walks without swinging a leg";
    Page("walking");
    ASSERT_TRUE(PumpUntil([] { return !Agent()->hasPath(); }, 900)) << "the walk never ended";
    EXPECT_EQ(Agent()->velocity(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(PumpUntil([] { return ChildPlays("Idle"); }, 30)) << "the child keeps walking on the spot";
    const engine::Vector3 at = Child()->transform()->position();
    EXPECT_LT(std::hypot(at.x - goal.x, at.z - goal.z), 0.3f);
    EXPECT_FALSE(marker->activeSelf()) << "the marker hides once the child is there";

    // A tap on a tree is refused: a red marker, no walk, hidden two seconds later.
    FingerTapWorld({8, 3.2f, -6.5f});
    EXPECT_FALSE(Agent()->hasPath());
    ASSERT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->GetComponent<world::input_camera::pointcontroller>()->spriteRendererColor, engine::Color::red());
    Frames(8);
    Page("red_marker");
    Frames(130);
    EXPECT_FALSE(marker->activeSelf());

    // Spreading two fingers zooms in; turning them turns the camera.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float fov = cam->fieldOfView;
    TwoFingers(200, 500, 0);
    Frames(10);
    EXPECT_LT(cam->fieldOfView, fov - 5) << "no zoom";
    Page("zoomed");
    auto* rig = world::input_camera::Projectionist::Instance().get();
    ASSERT_NE(rig, nullptr);
    const float yaw = rig->transform()->eulerAngles().y;
    TwoFingers(400, 400, 50);
    Frames(10);
    EXPECT_GT(std::abs(engine::DeltaAngle(yaw, rig->transform()->eulerAngles().y)), 20) << "no turn";
    Page("turned");
    TwoFingers(400, 400, -50);
    TwoFingers(500, 200, 0);
    Frames(10);
  }

  // The map peek: its corner button grows the town's map at the screen's side; the next tap on
  // the screen (here on the map itself, so the child stays) shrinks it back into the corner and
  // gives the button back.
  void PeekAtTheMap() {
    engine::GameObject* button = engine::GameObject::Find("Town Canvas/Map Peek Button");
    engine::GameObject* peek = engine::GameObject::Find("Town Canvas/Map Peek");
    ASSERT_TRUE(button && peek) << "the town has no map peek";
    auto* grow = peek->GetComponent<app::widgets::ExpandImageAnimationSideScreen>();
    ASSERT_NE(grow, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(peek->transform());
    const engine::Vector2 small = rect->anchorMax - rect->anchorMin;
    this->Tap(button);
    EXPECT_FALSE(button->activeSelf()) << "the button gives way to the growing map";
    Frames(30);
    EXPECT_GT(grow->progress, 1) << "the map never grew";
    EXPECT_GT(rect->anchorMax.y - rect->anchorMin.y, 4 * small.y);
    Page("map_peek");
    const engine::Vector3 start = Child()->transform()->position();
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    FingerTap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Frames(30);
    EXPECT_LT(grow->progress, 0) << "the tap did not shrink the map";
    EXPECT_NEAR(rect->anchorMax.y - rect->anchorMin.y, small.y, 1e-4f);
    EXPECT_TRUE(button->activeSelf()) << "the corner button is back";
    EXPECT_FALSE(Agent()->hasPath()) << "a tap on the map walked the child";
    EXPECT_LT(glm::distance(Child()->transform()->position(), start), 0.01f);
  }

  // The map window: a point chosen, then confirmed.
  void TeleportByTheMap(const std::string& point, bool picture = false) {
    this->Tap(engine::GameObject::Find("Map Button"));
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Mini Map") != nullptr; }, 60)) << "no map";
    Frames(3);
    this->Tap(engine::GameObject::Find("Dot " + point));
    Frames(3);
    if (picture) Page("map");
    this->Tap(engine::GameObject::Find("Go Button"));
    Frames(3);
    ASSERT_EQ(engine::GameObject::Find("Mini Map"), nullptr) << "the map stayed open";
    Frames(30);
  }

  // The camera's outline manager draws an outline round that object.
  static void ExpectOutlined(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    ASSERT_NE(g, nullptr) << path;
    auto* o = g->GetComponent<Outline>();
    ASSERT_TRUE(o && o->vOutlineManager) << path << " has no outline";
    EXPECT_TRUE(o->CanShow);
    const auto& listed = o->vOutlineManager->outlines;
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [o](const auto& r) { return r.get() == o; }));
  }

  // Screen point of a world point through whichever camera shows the world.
  static engine::Vector2 SeenAt(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) cam = world::input_camera::Projectionist::Instance()->FocusCamera.get();
    const engine::Vector3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  // The room: its door opened with a tap, the child walks in and the focus camera frames it;
  // walking out again gives the town's camera back.
  void OpenTheDoorAndVisitTheRoom() {
    TeleportByTheMap("Room", true);
    auto* rig = world::input_camera::Projectionist::Instance().get();
    ASSERT_NE(rig, nullptr);
    EXPECT_LT(glm::distance(Child()->transform()->position(), engine::Vector3(-24, 0, 8)), 0.5f) << "no teleport";
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(Child()->transform()->position(), {-24, 0, 15}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial) << "the closed door lets the child through";
    this->TapAt(SeenAt({-24, 1.1f, 11}));
    Frames(45);
    ASSERT_TRUE(engine::NavMesh::CalculatePath(Child()->transform()->position(), {-24, 0, 15}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "the tapped door did not open";
    Page("door_open");
    FingerTap(SeenAt({-24, 0.1f, 15}));
    ASSERT_TRUE(PumpUntil([rig] { return rig->FocusCamera && rig->FocusCamera->isActiveAndEnabled(); }, 900))
        << "the room was never framed";
    Frames(60);
    Page("room");
    FingerTap(SeenAt({-24, 0.1f, 7}));
    ASSERT_TRUE(PumpUntil([rig] { return rig->MainCamera && rig->MainCamera->isActiveAndEnabled(); }, 900))
        << "the room's framing never ended";
    ASSERT_TRUE(PumpUntil([] { return !Agent()->hasPath(); }, 900));
  }

  // The portal leads home; back in the town the child stands where it left.
  void LeaveByThePortalAndComeBack() {
    // The map teleports the child to the portal, whose gate shows only near the child.
    TeleportByTheMap("Portal");
    ExpectOutlined("Portal Home/Home Sign");
    Page("portal");
    engine::GameObject* gate = engine::GameObject::Find("Portal Home/Gate");
    ASSERT_NE(gate, nullptr);
    const engine::Vector3 left = Child()->transform()->position();
    this->TapWorld(gate);
    ASSERT_TRUE(this->WaitForScene(kLauncher)) << "the portal did not lead home";
    Page("home_again");
    EnterTheTown();
    const engine::Vector3 back = Child()->transform()->position();
    EXPECT_LT(std::hypot(back.x - left.x, back.z - left.z), 0.3f) << "the child does not stand where it left";
    Page("returned");
  }
};

}  // namespace e2e
