#pragma once
// Doors the child opens and closes with a tap, doors that swing as characters pass, and the
// town's small props.
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collision_listener_3d.h"

namespace world::town {

// A tapped door: only once its last swing has ended; a closed door blocks its doorway.
class DoorController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(DoorController, engine::Behaviour)

 public:
  enum class Orientation { Clockwise = 0, Anticlockwise = 1 };
  Orientation orientation = Orientation::Clockwise;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavMeshObstacle> obstacle;
  bool doorClosed = true;

  std::string OpenAnimationName() const {
    return orientation == Orientation::Anticlockwise ? "anticlockwise_open" : "clockwise_open";
  }
  std::string CloseAnimationName() const {
    return orientation == Orientation::Anticlockwise ? "anticlockwise_close" : "clockwise_close";
  }
  void OpenDoor();
  void CloseDoor();
  void ToggleDoor();
  void OnMouseDown() override { ToggleDoor(); }

  void Awake() override;
  static void Reflect(engine::Reflector<DoorController>& r);
};

// A door driven by whoever passes its trigger: "State" cycles 1, 2, 3, 4.
class DoorAnim : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(DoorAnim, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  static int State();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  static void Reflect(engine::Reflector<DoorAnim>& r);
};

class PropAnimator : public engine::Behaviour {
  KL_COMPONENT(PropAnimator, engine::Behaviour)

 public:
  std::string triggerName;
  void Awake() override;
  static void Reflect(engine::Reflector<PropAnimator>& r);
};

// Spins about z by the same angle every frame, taken from its first frame's time step.
class AlwaysRotate : public engine::Behaviour {
  KL_COMPONENT(AlwaysRotate, engine::Behaviour)

 public:
  float RotateByAngle = 0;
  float vSpeed = 5;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<AlwaysRotate>& r);
};

// The bank clerk greets whoever comes in: "State" 2 while someone is there, 1 after.
class AnimBankman : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(AnimBankman, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  static void Reflect(engine::Reflector<AnimBankman>& r);
};

// A patch that speeds the player's walk up while the player's body is on it.
class Slip : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(Slip, engine::Behaviour)

 public:
  static constexpr float kSpeed = 2;
  static constexpr float kAcceleration = 20;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::NavMeshAgent> agent;
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  static void Reflect(engine::Reflector<Slip>&) {}

 private:
  bool IsPlayerBody(const engine::Collider* other);
};

}  // namespace world::town
