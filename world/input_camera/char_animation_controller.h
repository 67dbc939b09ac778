#pragma once
// Feeds a character's animator from its walking speed: "State" 0 idle, 1 walk, 2 run, and a
// random "Idle" variant while standing.
#include "engine/animation/animator.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace world::input_camera {

class CharAnimationController : public engine::Behaviour {
  KL_COMPONENT(CharAnimationController, engine::Behaviour)

 public:
  float walkStartVelocity = 3;
  float runStartVelocity = 7;
  int count = 0;  // idle variants
  bool hasaddIdle = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavMeshAgent> navMeshAgent;

  static int State();
  static int Idle();
  // 0, 1 or 2 for a speed.
  int StateFor(float speed) const { return speed > runStartVelocity ? 2 : speed > walkStartVelocity ? 1 : 0; }

  void Awake() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<CharAnimationController>& r);
};

}  // namespace world::input_camera
