/*
 * On each physics step, reads the nav agent's speed, turns it into a state number and writes that
 * to the animator. Both handles are looked up once in Awake, the agent through the parents, the
 * animator on this object itself.
 */
#include "world/input_camera/char_animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace world::input_camera {

KL_REGISTER(CharAnimationController)

int CharAnimationController::State() {
  static const int id = engine::Animator::StringToHash("State");
  return id;
}
int CharAnimationController::Idle() {
  static const int id = engine::Animator::StringToHash("Idle");
  return id;
}

void CharAnimationController::Reflect(engine::Reflector<CharAnimationController>& r) {
  r.Field("walkStartVelocity", &CharAnimationController::walkStartVelocity)
      .Field("runStartVelocity", &CharAnimationController::runStartVelocity)
      .Field("count", &CharAnimationController::count);
}

void CharAnimationController::Awake() {
  navMeshAgent = gameObject()->GetComponentInParent<engine::NavMeshAgent>(true);
  animator = gameObject()->GetComponent<engine::Animator>();
  hasaddIdle = count > 0;
}

void CharAnimationController::FixedUpdate() {
  engine::NavMeshAgent* agent = navMeshAgent.get();
  if (agent == nullptr) return;
  engine::Animator* a = animator.get();
  const int state = StateFor(glm::length(agent->velocity()));
  // A new variant is drawn on every step spent in state 0, not just on entering it. hasaddIdle,
  // set in Awake, keeps the draw from running with no variants.
  if (state == 0 && hasaddIdle && a) a->SetInteger(Idle(), engine::Random::Range(0, count));
  if (a) a->SetInteger(State(), state);
}

}  // namespace world::input_camera
