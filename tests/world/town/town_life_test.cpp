// The pool, traffic at a crossing, the tapped door and the speed-up patch.
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/colliders_3d.h"
#include "engine/physics/rigidbody_3d.h"
#include "world/input_camera/touch_reader.h"
#include "world/town/car_movement.h"
#include "world/town/car_spawner.h"
#include "world/town/doors_and_props.h"
#include "world/town/pedestrian_crossing.h"
#include "world/town/pool_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace world::town;

// Shared base that supplies only a headless host. It loads no content folder, so the tests build
// their clips, controllers and templates in code.
class TownLife : public ::testing::Test {
 protected:
  engine::HeadlessHost host;
};

TEST_F(TownLife, ThePoolHandsOutExactlyNamedCopiesLastInFirstOut) {
  GameObject* container = GameObject::Create("Pool");
  // The pool is reached through static calls, so it is given this test's container before the
  // first Get. Returned copies are parked under that container.
  PoolManager::init(container->transform());
  // The template is held outside the scene by an owning pointer, so it must outlive the calls that
  // copy from it.
  auto tmpl = GameObject::CreateDetached("Red Car");
  GameObject* a = PoolManager::Get(tmpl.get());
  GameObject* b = PoolManager::Get(tmpl.get());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Red Car");
  EXPECT_EQ(b->name(), "Red Car");
  PoolManager::Put(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), container);
  // Now a lies below b in the pool, so the next Get must return b and activate it again.
  PoolManager::Put(b);
  EXPECT_EQ(PoolManager::Get(tmpl.get()), b) << "last in, first out";
  EXPECT_TRUE(b->activeSelf());
  // An object that did not come from the pool is left as it was when put back: still active and
  // without a parent.
  GameObject* stranger = GameObject::Create("Never Pooled");
  PoolManager::Put(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->parent(), nullptr);
}

// A crossing at x = 0 used by the player's body; a car coming from x = 40 on the left lane.
class Traffic : public TownLife {
 protected:
  void SetUp() override {
    GameObject* c = GameObject::Create("Crossing");
    c->AddComponent<engine::BoxCollider>()->isTrigger = true;
    crossing = c->AddComponent<PedestrianСrossing>();
    body = GameObject::Create("Player");
    body->transform()->setPosition({0, 0, 30});  // far away at first
    body->AddComponent<engine::SphereCollider>()->isTrigger = true;
    body->AddComponent<engine::Rigidbody>();
    // Lets the crossing and the body start while they are far apart, so each test begins with a
    // free crossing.
    host.Step(2);
  }
  // Places a car on the x axis and sets its route. A yaw of exactly 180 sends it towards x = -40
  // and any other yaw towards x = 40, so the direction and the end point always agree.
  CarMovement* Car(float x, float yaw) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->setPosition({x, 0, 0});
    car->transform()->Rotate({0, yaw, 0});
    auto* m = car->AddComponent<CarMovement>();
    m->pointA = {x, 0, 0};
    m->pointB = {yaw == 180 ? -40.0f : 40.0f, 0, 0};
    m->speed = 10;
    m->acceleration = 5;
    m->pedestrianСrossings = {crossing};
    return m;
  }
  PedestrianСrossing* crossing = nullptr;
  GameObject* body = nullptr;
};

TEST_F(Traffic, CarsStopBeforeAUsedCrossingAndNoCarStartsMeanwhile) {
  CarMovement* car = Car(30, 180);
  // The car gets one frame on a free road before the body steps onto the crossing.
  host.Step(1);
  body->transform()->setPosition({0, 0, 0});
  host.Step(2);
  ASSERT_TRUE(crossing->IsUsing());

  GameObject* spawnerObject = GameObject::Create("Traffic");
  auto* spawner = spawnerObject->AddComponent<CarSpawner>();
  auto tmpl = GameObject::CreateDetached("Blue Van");
  tmpl->AddComponent<CarMovement>();
  // The spawner gets the same crossing as the car, so one body holds back both. The template is
  // owned by this test and has to stay alive while frames are run.
  spawner->cars = {tmpl.get()};
  spawner->pedestrianСrossings = {crossing};
  // Ten seconds of frames. The 22 units from x = 30 to x = 8 take about two seconds at 10 units
  // per second, so the car has time to arrive and settle.
  for (int i = 0; i < 600; ++i) host.Step(1);
  // Cars that start become children of the spawner's object, so the child count tells whether one
  // has started.
  EXPECT_EQ(spawnerObject->childCount(), 0u) << "a car started while the crossing was used";
  EXPECT_NEAR(car->transform()->position().x, 8, 0.2f) << "the car waits 8 units before the crossing";
  EXPECT_LT(car->currentSpeed, 0.5f);

  body->transform()->setPosition({0, 0, 30});
  for (int i = 0; i < 300; ++i) host.Step(1);
  EXPECT_LT(car->transform()->position().x, -5) << "the car drives on once the crossing is free";
  EXPECT_GT(spawnerObject->childCount(), 0u) << "cars start again";
}

TEST_F(Traffic, ACloseCarTakesTheSpeedOfTheCarAheadAndAFastOneAheadIsIgnored) {
  // The car behind drives at 10 in both cases and the gap is 5. With 2 ahead it is held and takes
  // over that speed, while with 16 ahead there is nothing to hold it back.
  struct Case {
    float aheadSpeed;
    float gap;
    bool held;
  } cases[] = {{2, 5, true}, {16, 5, false}};
  for (const Case& c : cases) {
    CarMovement* ahead = Car(20, 180);
    // Both cars drive towards smaller x, so the larger x is the one behind.
    CarMovement* behind = Car(20 + c.gap, 180);
    behind->previousCar = ahead->gameObject();
    behind->previousCarScript = ahead;
    host.Step(1);
    // Speeds are written after the frame, because stepping drives the cars and could change them.
    // FollowCheck is then called directly on known values.
    ahead->currentSpeed = c.aheadSpeed;
    behind->currentSpeed = 10;
    const float x = behind->transform()->position().x;
    EXPECT_EQ(behind->FollowCheck(), c.held) << c.aheadSpeed;
    if (c.held) {
      EXPECT_EQ(behind->currentSpeed, c.aheadSpeed);
      // A held car takes the new speed without being moved by the check itself.
      EXPECT_EQ(behind->transform()->position().x, x);
    }
    // Removed at once, because no frame runs between the cases and the old pair would otherwise
    // still be on the road with the next one.
    engine::DestroyImmediate(ahead->gameObject());
    engine::DestroyImmediate(behind->gameObject());
  }
}

TEST_F(TownLife, AClosedDoorBlocksTheWayAndATapOpensItOnceItsSwingHasEnded) {
  // Two rooms joined by a doorway baked as its own area.
  engine::NavBakeInput in;
  // Appends one rectangle as four corners and two upward-facing triangles, with one area number
  // for each triangle. Indices start at the current vertex count, so the second call has b = 4 and
  // adds 4, 5, 6 and 4, 6, 7. It expects x0 < x1 and z0 < z1, since swapping one pair would turn
  // the faces over.
  auto quad = [&in](float x0, float z0, float x1, float z1, unsigned char area) {
    const int b = static_cast<int>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
    in.triangles.insert(in.triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    in.areas.insert(in.areas.end(), {area, area});
  };
  quad(-10, -10, 10, -0.5f, 0);
  // The doorway shares the lines z = -0.5 and z = 0.5 with the rooms and is the only link between
  // them. Its own area number keeps it apart from the floor.
  quad(-1.5f, -0.5f, 1.5f, 0.5f, 1);
  quad(-10, 0.5f, 10, 10, 0);
  ASSERT_TRUE(engine::NavMesh::Load(engine::BakeNavMesh(in).data));

  auto clipOwned = std::make_unique<engine::AnimationClip>();
  // The raw pointer is taken before ownership moves to Resources, because the unique_ptr is empty
  // afterwards.
  engine::AnimationClip* clip = clipOwned.get();
  engine::Resources::Adopt(std::move(clipOwned));
  clip->length = 0.5f;
  auto controllerOwned = std::make_unique<engine::AnimatorController>();
  engine::AnimatorController* controller = controllerOwned.get();
  engine::Resources::Adopt(std::move(controllerOwned));
  engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "clockwise_close";
  // Both states play the same half-second clip, since the door needs only their names and their
  // length.
  for (const char* s : {"clockwise_close", "clockwise_open"}) {
    engine::AnimatorState st;
    st.name = s;
    st.clip = clip;
    layer.states.push_back(st);
  }
  controller->layers.push_back(layer);

  GameObject* doorObject = GameObject::Create("Door");
  auto* animator = doorObject->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // The obstacle has the same footprint as the doorway, 3 wide and 1 deep, so closing the door
  // blocks the whole passage.
  doorObject->AddComponent<engine::NavMeshObstacle>()->size = {3, 2, 1};
  auto* door = doorObject->AddComponent<DoorController>();
  door->Awake();
  host.Step(1);
  engine::NavMeshPath path;
  // The call succeeds even when the goal cannot be reached, so the status has to be checked as
  // well as the result.
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial) << "the closed door lets nobody through";

  door->ToggleDoor();  // the closing swing of the start has not ended yet
  EXPECT_TRUE(door->doorClosed);
  // The clip lasts 0.5 s, which is 30 frames, so 40 frames carry the door past the end of its
  // swing and the next tap counts.
  host.Step(40);
  door->ToggleDoor();
  EXPECT_FALSE(door->doorClosed);
  EXPECT_FALSE(world::input_camera::ClickProvider::ClickAvaliable()) << "the tap's click is used";
  // No frame is run after the tap, so the passage has to be open as soon as ToggleDoor returns.
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  door->ToggleDoor();  // during the opening swing: ignored
  EXPECT_FALSE(door->doorClosed);
  EXPECT_EQ(door->OpenAnimationName(), "clockwise_open");
  // Only the names are checked from here on. The controller built above has no anticlockwise
  // states to play.
  door->orientation = DoorController::Orientation::Anticlockwise;
  EXPECT_EQ(door->CloseAnimationName(), "anticlockwise_close");
}

}  // namespace
