/*
 * Moves one car along its lane and settles each frame with a single decision: back to the pool at
 * pointB's x, else keep the gap to the car ahead, else brake for a used crossing, else drive on.
 * FollowCheck and CrossingCheck return true once they have settled the frame, and both slow the
 * car through BrakeTowards. CarSpawner fills in the points, the crossings and the car ahead; the
 * car behind reads currentSpeed and isAccelerate from here.
 */
#include "world/town/car_movement.h"

#include <cmath>

#include "engine/core/motion.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "world/town/pool_manager.h"

namespace world::town {

KL_REGISTER(CarMovement)

namespace {
float Dt() { return static_cast<float>(engine::Time::deltaTime()); }
}  // namespace

void CarMovement::Start() {
  transform()->setPosition(pointA);
  currentSpeed = speed;
  isAccelerate = false;
}

// dir points from an obstacle back to this car: 1 at a yaw of exactly 180, the turn SetUpCar gives
// the left lane, otherwise -1. Cars at yaw 180 must therefore drive towards smaller x.
void CarMovement::UpdateDir() { dir = transform()->eulerAngles().y == 180 ? 1.0f : -1.0f; }

void CarMovement::Update() {
  // The exact comparison relies on Forward ending on pointB itself, not merely close to it.
  if (transform()->position().x == pointB.x) {
    previousCar = nullptr;
    previousCarScript = nullptr;
    PoolManager::Put(gameObject());
    return;
  }
  if (FollowCheck()) return;
  for (const auto& c : pedestrianСrossings)
    if (CrossingCheck(c.get())) return;
  Forward();
}

bool CarMovement::FollowCheck() {
  engine::GameObject* ahead = previousCar.get();
  CarMovement* aheadScript = previousCarScript.get();
  if (ahead == nullptr || aheadScript == nullptr || !ahead->activeInHierarchy() || aheadScript->currentSpeed >= 15)
    return false;
  const float d = std::fabs(ahead->transform()->position().x - transform()->position().x);
  breakeDistance = d;
  // With the leader at x 0, dir -1 and this car at -12, the braking point is -7.5, one gap behind
  // the leader.
  if (d >= 7.5f && ((d <= 17 && aheadScript->currentSpeed < 15 && currentSpeed > 0 && !aheadScript->isAccelerate) ||
                    (d <= 14 && aheadScript->currentSpeed < currentSpeed) ||
                    (d <= 8 && currentSpeed < aheadScript->currentSpeed))) {
    UpdateDir();
    const engine::Vector3 own = transform()->position();
    breakePoint = {ahead->transform()->position().x + dir * 7.5f, own.y, own.z};
    BrakeTowards(breakePoint, d);
    return true;
  }
  // Too close: the car stands still this frame and only takes over the leader's speed.
  if (d <= 7.5f) {
    currentSpeed = aheadScript->currentSpeed;
    return true;
  }
  return false;
}

bool CarMovement::CrossingCheck(const PedestrianСrossing* crossing) {
  if (crossing == nullptr || !crossing->IsUsing()) return false;
  UpdateDir();
  result = transform()->position().x - crossing->X();
  // A car nearer than 3.5 or already past is not held, so it clears the crossing.
  const bool near = dir > 0 ? (result >= 3.5f && result <= 15) : (result >= -15 && result <= -3.5f);
  if (!near) return false;
  const engine::Vector3 own = transform()->position();
  breakePoint = {crossing->X() + dir * 8, own.y, own.z};
  breakeDistance = std::fabs(result);
  if (breakeDistance > 8) {
    BrakeTowards(breakePoint, breakeDistance);
  } else {
    currentSpeed = 0;
  }
  return true;
}

void CarMovement::BrakeTowards(engine::Vector3 p, float distance) {
  const engine::Vector3 now = engine::MoveTowards(transform()->position(), p, currentSpeed * Dt());
  transform()->setPosition(now);
  // Speed shrinks with the way left to p: 12 from a crossing, p is about 4 away, so 4 / 12 * 10
  // gives roughly 3.3.
  currentSpeed = distance > 0 ? glm::distance(now, p) / distance * speed : 0;
}

void CarMovement::Forward() {
  if (currentSpeed <= speed) {
    currentSpeed += acceleration * Dt();
    isAccelerate = true;
  } else {
    isAccelerate = false;
  }
  transform()->setPosition(engine::MoveTowards(transform()->position(), pointB, currentSpeed * Dt()));
}

void CarMovement::Reflect(engine::Reflector<CarMovement>& r) {
  r.Field("speed", &CarMovement::speed).Field("acceleration", &CarMovement::acceleration);
}

}  // namespace world::town
