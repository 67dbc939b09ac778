// The town's props on their real animators: the bank's automatic door counting who passes, the
// waving clerk, the speed-up patch under the child's body, and the pinwheel's steady spin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/content/instantiate.h"
#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/colliders_3d.h"
#include "engine/physics/rigidbody_3d.h"
#include "world/town/doors_and_props.h"
#include "world/town/pedestrians.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace world::town;

// Fixture for props that react to bodies crossing their triggers. Triggers sit at the origin
// unless a test moves them, and walkers wait at z = 20, outside every trigger box used with them.
class Props : public ::testing::Test {
 protected:
  // Adds an animator driven by a controller from the content folder. A missing controller is
  // recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
  engine::Animator* AnimatorOf(GameObject* g, const char* controller) {
    auto* a = g->AddComponent<engine::Animator>();
    auto* c = engine::Resources::Load<engine::AnimatorController>(controller);
    EXPECT_NE(c, nullptr) << controller;
    a->SetController(c);
    return a;
  }
  // A walker with a kinematic body and a trigger sphere, standing far from everything.
  static GameObject* Walker(const char* name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    // The world position is set after parenting, so a walker under a parent starts at the same
    // place as a free one.
    g->transform()->setPosition({0, 1, 20});
    g->AddComponent<engine::SphereCollider>()->isTrigger = true;
    g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return g;
  }
  static GameObject* Trigger(const char* name, Vector3 size) {
    GameObject* g = GameObject::Create(name);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return g;
  }
  // Teleports a body and then runs two frames, so that the trigger has noticed the change before
  // the caller checks its effect.
  void Move(GameObject* g, Vector3 to) {
    g->transform()->setPosition(to);
    host.Step(2);
  }

  // The host is given the real content folder, since the controllers and the pedestrian template
  // are loaded from it by path.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

TEST_F(Props, TheBankDoorCountsOnePassThroughFourStatesWhoeverComesAndGoes) {
  GameObject* door = Trigger("Bank Door", {3, 2, 3});
  engine::Animator* animator = AnimatorOf(door, "Town/Door/Bank Door Animator");
  door->AddComponent<DoorAnim>()->animator = animator;
  GameObject* child = Walker("Player");
  GameObject* granny = Walker("Walker Grandma");
  host.Step(2);
  // One row for each move, with the State expected after it. Entering gives 1 or 3 and leaving
  // gives 2 or 4. The child leaving while granny is still inside already gives 2, and granny
  // leaving next keeps it at 2. After 4 the next entry starts again at 1.
  struct Step {
    GameObject* who;
    bool enters;
    int state;
  };
  // Two coming in one after the other with no exit between: the second leaves 1 as it is.
  const Step steps[] = {{child, true, 1}, {granny, true, 1}, {child, false, 2}, {granny, false, 2},
                        {child, true, 3}, {child, false, 4},  {granny, true, 1}, {granny, false, 2}};
  for (const Step& s : steps) {
    // The inside point lies on the top face of the two-unit-high box at the origin, so the
    // walker's sphere reaches into it. The outside point is 20 units away along z.
    Move(s.who, s.enters ? Vector3{0, 1, 0} : Vector3{0, 1, 20});
    EXPECT_EQ(animator->GetInteger("State"), s.state) << s.who->name() << (s.enters ? " enters" : " leaves");
  }
  // The State number changes at once but the animation needs time to follow, so 40 frames are run
  // before the state's name is checked.
  host.Step(40);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closing")) << "the last one out closes it";
}

// The town's own pedestrian template: its body opens the bank's door, a waypoint's trigger
// sends it on to one of the group's other points after its stop, and the child's body is
// not sent anywhere.
TEST_F(Props, ATownPedestrianOpensTheBankDoorAndAWaypointSendsItOn) {
  engine::NavBakeInput in;
  // A flat floor of 80 by 80 units, split into two triangles that share the diagonal from corner 0
  // to corner 2. The corners are ordered so that both triangles face up.
  in.vertices = {{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
  in.triangles = {0, 1, 2, 0, 2, 3};
  // One area number per triangle, so this list must grow together with the triangles.
  in.areas = {0, 0};
  ASSERT_TRUE(engine::NavMesh::Load(engine::BakeNavMesh(in).data));
  auto* tmpl = engine::Resources::Load<GameObject>("Town/People/Walker Anna");
  ASSERT_NE(tmpl, nullptr);
  GameObject* walker = engine::Instantiate(tmpl);
  auto* agent = walker->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(walker->GetComponent<engine::SphereCollider>(), nullptr) << "the pedestrian has no body";
  // Starts 20 units beyond the door and 30 from the waypoint, so that neither trigger fires before
  // its part of the test.
  agent->Warp({0, 0, 30});
  walker->GetComponent<NPCreparther>()->setEnabled(false);  // its own strolling stays out of the way

  GameObject* door = Trigger("Bank Door", {3, 2, 3});
  // Raised by one unit so that the two-unit-high box stands on the floor, covering y from 0 to 2
  // and z from 8.5 to 11.5.
  door->transform()->setPosition({0, 1, 10});
  engine::Animator* animator = AnimatorOf(door, "Town/Door/Bank Door Animator");
  door->AddComponent<DoorAnim>()->animator = animator;
  GameObject* point = Trigger("Waypoint", {2, 2, 2});
  GameObject* east = GameObject::Create("East");
  east->transform()->setPosition({20, 0, -10});
  GameObject* west = GameObject::Create("West");
  west->transform()->setPosition({-20, 0, -10});
  auto* path = point->AddComponent<NPCpath>();
  path->WheretoGO = {engine::Ref<engine::Transform>(east->transform()), engine::Ref<engine::Transform>(west->transform())};
  host.Step(2);

  // Warping puts the agent straight into the trigger without walking there, so the test depends on
  // neither its speed nor its route.
  agent->Warp({0, 0, 10});
  host.Step(2);
  EXPECT_EQ(animator->GetInteger("State"), 1) << "the pedestrian opens the bank's door";
  agent->Warp({0, 0, 30});
  host.Step(2);
  EXPECT_EQ(animator->GetInteger("State"), 2);

  agent->Warp({0, 0, 0});
  host.Step(2);
  // Two checks bracket the stop: no path just after arrival, and a path once 2.1 more seconds have
  // passed.
  EXPECT_FALSE(agent->hasPath()) << "it stops first";
  host.StepSeconds(2.1);
  const Vector3 to = agent->destination();
  // Either point is accepted because the test does not fix which one is chosen. East and west are
  // 40 units apart, so half a unit of tolerance cannot confuse them.
  EXPECT_TRUE(glm::distance(to, east->transform()->position()) < 0.5f || glm::distance(to, west->transform()->position()) < 0.5f)
      << "sent to " << to.x << "," << to.z;
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(Props, TheClerkWavesWhileSomeoneStandsAtTheDoorAndGreetsOnWaking) {
  // The trigger and the animated model are separate objects. The trigger box belongs to the clerk
  // while the animator sits on the child model, which is why AnimBankman is handed the animator
  // below.
  GameObject* clerk = Trigger("Bank Clerk", {6, 2, 3});
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(clerk->transform(), false);
  GameObject::Create("Arm R")->transform()->SetParent(model->transform(), false);
  engine::Animator* animator = AnimatorOf(model, "Town/Door/Bankman Animator");
  model->SetActive(false);  // the trigger's name is set before it wakes, as the scene sets it
  model->AddComponent<PropAnimator>()->triggerName = "Hello";
  // Activation wakes PropAnimator with its trigger name already in place. Had the model been
  // active when the component was added, the name would have come too late.
  model->SetActive(true);
  clerk->AddComponent<AnimBankman>()->animator = animator;
  host.Step(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave")) << "the wake's trigger greets";
  GameObject* child = Walker("Player");
  Move(child, {0, 1, 0});
  EXPECT_EQ(animator->GetInteger("State"), 2);
  Move(child, {0, 1, 20});
  EXPECT_EQ(animator->GetInteger("State"), 1);
  // State is already back at 1 here, and the extra frames let the animator leave Wave for Idle.
  host.Step(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The agent whose speed changes is on the parent, while the collider that touches the patch is on
// its child named Player. The patch therefore has to get from the touching body to the agent above
// it.
TEST_F(Props, ThePatchSpeedsUpOnlyTheChildsBodyAndGivesTheSpeedBackOnLeaving) {
  GameObject* child = GameObject::Create("Child");
  child->setTag("Person");
  auto* agent = child->AddComponent<engine::NavMeshAgent>();
  agent->speed = 6;
  agent->acceleration = 30;
  GameObject* body = Walker("Player", child);
  GameObject* stranger = Walker("Player");  // the right name, but not the child's
  GameObject* patch = Trigger("Speed Patch", {4, 2, 2});
  patch->AddComponent<Slip>();
  host.Step(2);
  // Rows give the agent's values after each move. The stranger comes and goes while the child is
  // inside, so its leaving must not end the boost. The second visit shows that the boost does not
  // add up: 6 and 30 become 8 and 50 again, and then return.
  struct Step {
    GameObject* who;
    bool enters;
    float speed, acceleration;
  };
  const Step steps[] = {{body, true, 8, 50}, {stranger, true, 8, 50}, {stranger, false, 8, 50},
                        {body, false, 6, 30}, {body, true, 8, 50},     {body, false, 6, 30}};
  for (const Step& s : steps) {
    Move(s.who, s.enters ? Vector3{0, 1, 0} : Vector3{0, 1, 20});
    SCOPED_TRACE(::testing::Message() << (s.who == body ? "the child" : "a stranger")
                                      << (s.enters ? " enters" : " leaves"));
    EXPECT_FLOAT_EQ(agent->speed, s.speed);
    EXPECT_FLOAT_EQ(agent->acceleration, s.acceleration);
  }
}

TEST_F(Props, ThePinwheelTurnsByItsFirstFramesStepEveryFrameAndStaysUpright) {
  GameObject* blades = GameObject::Create("Blades");
  // Starts tilted on x and y, so the zero checks below show that the script itself sets the blades
  // upright.
  blades->transform()->setRotation(engine::EulerToQuaternion({10, 20, 0}));
  auto* spin = blades->AddComponent<AlwaysRotate>();
  spin->vSpeed = 90;
  host.Step(1);
  const float step = spin->RotateByAngle;
  // The sign is reversed and the speed is scaled by the first frame's length: 90 degrees per
  // second over 1/60 s gives -1.5 degrees.
  EXPECT_NEAR(step, -90.0f / 60.0f, 1e-4f);
  // Later frames of another length turn by the same step.
  float z = blades->transform()->eulerAngles().z;
  for (int i = 0; i < 5; ++i) {
    // These frames last three times as long as the first. Scaling by frame time would turn the
    // blades by -4.5 degrees, but the kept step still gives -1.5.
    host.StepWith(1.0 / 20);
    const Vector3 e = blades->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);
    float turned = e.z - z;
    // Euler angles wrap at 360, so a small turn can look like a large one. Going from 0.5 to 359
    // reads as 358.5, and taking off 360 gives the true -1.5.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    EXPECT_NEAR(turned, step, 1e-3f) << "frame " << i;
    z = e.z;
  }
  EXPECT_FLOAT_EQ(spin->RotateByAngle, step);
}

}  // namespace
