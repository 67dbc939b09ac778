/*
 * Moves the player through its nav mesh agent and keeps the last requested goal in positions.
 * Skipper jumps to that stored goal, so a walk has to be requested first; until then it is the
 * origin. Turning runs frame by frame as a routine of its own, and a teleport warps the agent,
 * then hands the camera rig the position and the player's transform to follow.
 */
#include "world/input_camera/tap_to_go.h"

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/motion.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "world/input_camera/projectionist.h"

namespace world::input_camera {

KL_REGISTER(TapToGo)

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { TapToGo::Instance() = nullptr; }), true);

engine::Task<void> Turn(engine::Ref<engine::Transform> self, engine::Quaternion goal) {
  float t = 0;
  while (t < 1) {
    // The transform may go away between frames, so the handle is resolved again on each pass.
    engine::Transform* tr = self.get();
    if (tr == nullptr) co_return;
    // Blends from the current rotation, not the starting one, so the turn is quick at first and
    // settles gently.
    tr->setRotation(glm::slerp(tr->rotation(), goal, std::clamp(t, 0.0f, 1.0f)));
    // Half the frame time: a frame of 0.1 s adds 0.05, so t reaches 1 after about two seconds.
    t += static_cast<float>(engine::Time::deltaTime()) * 0.5f;
    co_await engine::NextFrame();
  }
}
}  // namespace

engine::Ref<TapToGo>& TapToGo::Instance() {
  static auto* instance = new engine::Ref<TapToGo>;  // never destroyed: a handle
  return *instance;
}

void TapToGo::Awake() {
  Instance() = this;
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
}

bool TapToGo::GoToPoint(engine::Vector3 position, const Callback&) {
  engine::NavMeshAgent* a = agent.get();
  if (a == nullptr) return false;
  // A partial path counts as a failure, so the goal and destination are set only for a point that
  // can be reached.
  if (!a->CalculatePath(position, pather) || pather.status != engine::NavMeshPathStatus::PathComplete) return false;
  positions = position;
  a->SetDestination(position);
  return true;
}

engine::Task<void> TapToGo::GoToPointandRotate(engine::Vector3 position, Callback callback) {
  positions = position;
  // After the first wait only locals are used; if this handle goes empty the loop ends and the
  // callback still runs.
  engine::Ref<engine::NavMeshAgent> a = agent;
  if (a) a->SetDestination(position);
  co_await engine::NextFrame();
  // The crowd moves agents after the frame's updates, so a walk just begun still reads zero:
  // it is waited for while the agent has its path.
  while (a && (a->hasPath() || !engine::ApproximatelyEqual(a->velocity(), {0, 0, 0}))) co_await engine::NextFrame();
  if (callback) callback();
}

void TapToGo::Skipper() {
  engine::NavMeshAgent* a = agent.get();
  // The agent is off during the direct write, so the two do not both drive the transform.
  if (a) a->setEnabled(false);
  transform()->setPosition(positions);
  if (a) a->setEnabled(true);
}

void TapToGo::RotatetotheAim(engine::Transform* target) {
  if (target == nullptr) return;
  const engine::Vector3 e = target->eulerAngles();
  // A target with a yaw of 30 gives a goal of 210.
  Turn(transform(), engine::EulerToQuaternion({e.x, e.y + 180, e.z})).Forget();
}

void TapToGo::Teleport(engine::Vector3 position) {
  engine::Log::Infof("Teleport to {} {} {}", position.x, position.y, position.z);
  const bool warped = agent && agent->Warp(position);
  engine::Log::Infof("Warp {}", warped ? "succeeded" : "failed");
  if (Projectionist* p = Projectionist::Instance().get()) p->SetWorldPositionAndTarget(position, transform());
  const engine::Vector3 now = transform()->position();
  engine::Log::Infof("Player now at {} {} {}", now.x, now.y, now.z);
}

}  // namespace world::input_camera
