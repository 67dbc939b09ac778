/*
 * Small independent behaviours that turn taps, triggers and frames into animation or movement.
 * DoorController swings a door on a tap and switches its navigation obstacle along with it;
 * DoorAnim and AnimBankman write the animator's "State" integer from trigger events; Slip changes
 * the player's agent directly. Most handlers look up their component reference and do nothing when
 * it is null, so a prop without an animator stays idle.
 */
#include "world/town/doors_and_props.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_3d.h"
#include "engine/time/time.h"
#include "world/input_camera/touch_reader.h"

namespace world::town {

KL_REGISTER(DoorController)
KL_REGISTER(DoorAnim)
KL_REGISTER(PropAnimator)
KL_REGISTER(AlwaysRotate)
KL_REGISTER(AnimBankman)
KL_REGISTER(Slip)

namespace {
// Hashed on the first call and kept, as DoorAnim and AnimBankman both use it.
int StateId() {
  static const int id = engine::Animator::StringToHash("State");
  return id;
}
}  // namespace

void DoorController::Reflect(engine::Reflector<DoorController>& r) {
  r.Field("orientation", &DoorController::orientation)
      .Field("doorClosed", &DoorController::doorClosed)
      .Method("ToggleDoor", &DoorController::ToggleDoor);
}

void DoorController::Awake() {
  animator = gameObject()->GetComponent<engine::Animator>();
  obstacle = gameObject()->GetComponent<engine::NavMeshObstacle>();
}

// The obstacle goes off with the opening swing, not after it, so the doorway is open to navigation
// at once. doorClosed changes even without an animator.
void DoorController::OpenDoor() {
  if (engine::Animator* a = animator.get()) a->Play(OpenAnimationName());
  if (engine::NavMeshObstacle* o = obstacle.get()) o->setEnabled(false);
  doorClosed = false;
}

void DoorController::CloseDoor() {
  if (engine::Animator* a = animator.get()) a->Play(CloseAnimationName());
  if (engine::NavMeshObstacle* o = obstacle.get()) o->setEnabled(true);
  doorClosed = true;
}

void DoorController::ToggleDoor() {
  engine::Animator* a = animator.get();
  // normalizedTime counts one full play as 1: at 0.4 the door is still swinging and the tap is
  // ignored, at 1.3 it is accepted. An ignored tap returns before UseClick.
  if (a == nullptr || a->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) return;
  input_camera::ClickProvider::UseClick();
  if (doorClosed) {
    OpenDoor();
  } else {
    CloseDoor();
  }
}

int DoorAnim::State() { return StateId(); }

void DoorAnim::OnTriggerEnter(engine::Collider*) {
  engine::Animator* a = animator.get();
  if (a == nullptr) return;
  // From 0, entering and leaving in turn gives 1, 2, 3, 4 and then 1 again. Entering at 1 or 3
  // changes nothing.
  if (a->GetInteger(State()) == 0 || a->GetInteger(State()) == 4) a->SetInteger(State(), 1);
  if (a->GetInteger(State()) == 2) a->SetInteger(State(), 3);
}

void DoorAnim::OnTriggerExit(engine::Collider*) {
  engine::Animator* a = animator.get();
  if (a == nullptr) return;
  // The two tests cannot chain: 1 becomes 2, which the second does not match.
  if (a->GetInteger(State()) == 1) a->SetInteger(State(), 2);
  if (a->GetInteger(State()) == 3) a->SetInteger(State(), 4);
}

void PropAnimator::Awake() {
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger(triggerName);
}

// A first step of 0.02 s at vSpeed 5 gives -0.1 for every later frame, whatever that frame's
// length.
void AlwaysRotate::Start() { RotateByAngle = -(static_cast<float>(engine::Time::deltaTime()) * vSpeed); }

void AlwaysRotate::Update() {
  const float z = transform()->eulerAngles().z;
  // Only z is carried over; x and y are set to 0, so a tilt given in the scene is lost.
  transform()->setRotation(engine::EulerToQuaternion({0, 0, z + RotateByAngle}));
}

void AnimBankman::OnTriggerEnter(engine::Collider*) {
  if (engine::Animator* a = animator.get()) a->SetInteger(StateId(), 2);
}

void AnimBankman::OnTriggerExit(engine::Collider*) {
  if (engine::Animator* a = animator.get()) a->SetInteger(StateId(), 1);
}

void Slip::Awake() {
  player = engine::GameObject::FindWithTag("Person");
  if (engine::GameObject* p = player.get()) agent = p->GetComponent<engine::NavMeshAgent>();
}

// Both tests count: the name picks one body among the player's colliders, so that others do not
// add the boost again, and the parent check rules out a stranger of the same name.
bool Slip::IsPlayerBody(const engine::Collider* other) {
  if (!player) Awake();  // the player may wake after the patch
  const engine::GameObject* p = player.get();
  return other && p && other->gameObject()->name() == "Player" && other->gameObject()->IsChildOf(p);
}

void Slip::OnTriggerEnter(engine::Collider* other) {
  engine::NavMeshAgent* a = agent.get();
  if (a == nullptr || !IsPlayerBody(other)) return;
  // Added here and taken off on exit, so the agent's own value need not be stored: 3.5 becomes 5.5
  // and then 3.5 again. Each entry needs its exit.
  a->speed += kSpeed;
  a->acceleration += kAcceleration;
}

void Slip::OnTriggerExit(engine::Collider* other) {
  engine::NavMeshAgent* a = agent.get();
  if (a == nullptr || !IsPlayerBody(other)) return;
  a->speed -= kSpeed;
  a->acceleration -= kAcceleration;
}

void DoorAnim::Reflect(engine::Reflector<DoorAnim>& r) { r.Field("animator", &DoorAnim::animator); }

void PropAnimator::Reflect(engine::Reflector<PropAnimator>& r) { r.Field("triggerName", &PropAnimator::triggerName); }

void AlwaysRotate::Reflect(engine::Reflector<AlwaysRotate>& r) { r.Field("vSpeed", &AlwaysRotate::vSpeed); }

void AnimBankman::Reflect(engine::Reflector<AnimBankman>& r) { r.Field("animator", &AnimBankman::animator); }

}  // namespace world::town
