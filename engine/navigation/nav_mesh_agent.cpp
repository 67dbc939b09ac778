/*
 * Ties scene components to the Detour crowd and the one loaded mesh. An enabled agent takes a slot
 * in the crowd, SetDestination gives that slot a target, and AfterCrowdStep copies the position
 * and velocity the crowd worked out back to the component and its Transform. The surface loads and
 * unloads the mesh, and the obstacle closes polygons on it. They share the mesh generation: each
 * remembers the number its slot, mesh or closed box belongs to, and treats that as stale once the
 * number has moved on.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_internal.h"

namespace engine {

KL_REGISTER(NavMeshAgent)
KL_REGISTER(NavMeshSurface)
KL_REGISTER(NavMeshObstacle)

namespace {
// Closer than this to the end of its path an agent has arrived.
constexpr float kArriveDistance = 0.05f;

// The radius is capped first because both ranges are derived from it: a radius of 0.5 under the
// cap gives a neighbour range of 6 and a path optimisation range of 15.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::min(a.radius, nav::kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.separationWeight = 1;
  p.obstacleAvoidanceType = 3;
  p.queryFilterType = 0;
  return p;
}

Vector3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

void NavMeshAgent::Reflect(Reflector<NavMeshAgent>& r) {
  r.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
}

void NavMeshAgent::OnEnable() {
  nav::Register(this);
  BindToCrowd();
}

void NavMeshAgent::OnDisable() {
  Unbind();
  nav::Unregister(this);
}

void NavMeshAgent::BindToCrowd() {
  nav::World& w = nav::W();
  // A slot in the current mesh's crowd is kept, so SetDestination can call this during a walk
  // without losing it.
  if (boundGeneration_ == w.generation && crowdIndex_ >= 0) return;
  crowdIndex_ = -1;
  moving_ = false;
  velocity_ = {0, 0, 0};
  if (!w.crowd) return;
  const Vector3 at = transform()->position();
  float p[3] = {at.x, at.y, at.z}, n[3];
  // Off the mesh the agent stays unbound with index -1, and a later call tries again.
  if (!nav::Nearest(p, n)) return;
  dtCrowdAgentParams params = ParamsOf(*this);
  crowdIndex_ = w.crowd->addAgent(n, &params);
  if (crowdIndex_ < 0) {
    Log::Errorf("Navigation: no room in the crowd for \"{}\"", gameObject()->name());
    return;
  }
  // Stored after addAgent has succeeded: the index and the generation together make the binding
  // valid. The Transform then snaps to the mesh point the crowd starts from.
  boundGeneration_ = w.generation;
  transform()->setPosition(ToVec(n));
}

void NavMeshAgent::Unbind() {
  nav::World& w = nav::W();
  // An index from an earlier generation may now be another agent's slot, so it is dropped without
  // touching the crowd.
  if (crowdIndex_ >= 0 && boundGeneration_ == w.generation && w.crowd) w.crowd->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  moving_ = false;
  velocity_ = {0, 0, 0};
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0 && boundGeneration_ == nav::W().generation; }

// Binds late if the mesh came after OnEnable. The target is moved to the nearest mesh point, and
// destination() reports that point. On failure the earlier destination and moving state stay as
// they were.
bool NavMeshAgent::SetDestination(Vector3 target) {
  if (isActiveAndEnabled()) BindToCrowd();
  if (!isOnNavMesh()) return false;
  float p[3] = {target.x, target.y, target.z}, n[3];
  const dtPolyRef ref = nav::Nearest(p, n);
  if (!ref) return false;
  nav::World& w = nav::W();
  dtCrowdAgent* ag = w.crowd->getEditableAgent(crowdIndex_);
  // Radius and height edited since binding reach the crowd here; speed and acceleration are also
  // refreshed after each step.
  ag->params = ParamsOf(*this);
  if (!w.crowd->requestMoveTarget(crowdIndex_, ref, n)) return false;
  destination_ = ToVec(n);
  moving_ = true;
  return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  return NavMesh::CalculatePath(transform()->position(), target, path);
}

bool NavMeshAgent::Warp(Vector3 position) {
  float p[3] = {position.x, position.y, position.z}, n[3];
  // Looked up before Unbind, so a failed warp leaves the agent's slot and walk alone. A successful
  // one ends the walk, since the slot is given up and a new one taken.
  if (!nav::Nearest(p, n)) return false;
  Unbind();
  transform()->setPosition(ToVec(n));
  if (isActiveAndEnabled()) BindToCrowd();
  return true;
}

void NavMeshAgent::ResetPath() {
  if (isOnNavMesh()) nav::W().crowd->resetMoveTarget(crowdIndex_);
  moving_ = false;
}

float NavMeshAgent::remainingDistance() const {
  if (!moving_) return 0;
  // Straight-line distance to the destination, not the length of the path round corners.
  return glm::length(destination_ - transform()->position());
}

void NavMeshAgent::AfterCrowdStep(float dt) {
  if (!isOnNavMesh()) return;
  nav::World& w = nav::W();
  dtCrowdAgent* ag = w.crowd->getEditableAgent(crowdIndex_);
  if (!ag || !ag->active) return;
  // Speed changes made during a walk (a speed-up patch) take effect at once.
  ag->params.maxSpeed = speed;
  ag->params.maxAcceleration = acceleration;
  Vector3 pos = ToVec(ag->npos);
  Vector3 vel = ToVec(ag->vel);
  if (moving_) {
    // The corridor ends at the goal, or at the nearest reachable point of a partial path.
    const Vector3 end = ToVec(ag->corridor.getTarget());
    // Arrival is measured on the ground plane, so a height difference between the agent and the
    // goal does not keep it walking.
    const float dx = end.x - pos.x, dz = end.z - pos.z;
    const float left = std::sqrt(dx * dx + dz * dz);
    // Also ends a walk that can get no nearer: the target is valid, but the agent has no corners
    // left to steer to and hardly moves.
    const bool stalled = ag->targetState == DT_CROWDAGENT_TARGET_VALID && glm::length(vel) < 1e-3f &&
                         ag->ncorners == 0;
    // With a stoppingDistance of 0 the agent still stops within 0.05, as it may not land exactly
    // on the goal.
    if (left <= std::max(stoppingDistance, kArriveDistance) || stalled) {
      w.crowd->resetMoveTarget(crowdIndex_);
      moving_ = false;
    }
  }
  if (!moving_) {
    // Settled: the reported velocity is exactly zero, and the crowd starts from rest.
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
    vel = {0, 0, 0};
  }
  velocity_ = vel;
  transform()->setPosition(pos);
  const float planar = std::sqrt(vel.x * vel.x + vel.z * vel.z);
  if (updateRotation && planar > 0.1f && dt > 0) {
    // Yaw 0 faces +Z, hence x before z: a velocity along +X gives 90 degrees.
    const float goal = std::atan2(vel.x, vel.z) * kRad2Deg;
    const float yaw = QuaternionToEuler(transform()->rotation()).y;
    const float delta = DeltaAngle(yaw, goal);
    // At 120 degrees a second and a dt of 0.05 the turn is at most 6 degrees, so a 90 degree
    // change is spread over many frames.
    const float stepMax = angularSpeed * dt;
    const float turn = std::clamp(delta, -stepMax, stepMax);
    transform()->setRotation(EulerToQuaternion({0, yaw + turn, 0}));
  }
}

void NavMeshSurface::Reflect(Reflector<NavMeshSurface>& r) { r.Field("navMeshData", &NavMeshSurface::navMeshData); }

void NavMeshSurface::Awake() {
  NavMeshData* d = navMeshData.get();
  if (!d) {
    Log::Errorf("Navigation: \"{}\" names no nav mesh", gameObject()->name());
    return;
  }
  if (NavMesh::Load(d->Bytes(), d->name())) loadedGeneration_ = NavMesh::generation();
}

// If something else has loaded or unloaded a mesh since, the generation differs and that mesh is
// left alone.
void NavMeshSurface::OnDestroy() {
  if (loadedGeneration_ >= 0 && loadedGeneration_ == NavMesh::generation()) NavMesh::Unload();
}

void NavMeshObstacle::Reflect(Reflector<NavMeshObstacle>& r) {
  r.Field("center", &NavMeshObstacle::center).Field("size", &NavMeshObstacle::size).Field("carving", &NavMeshObstacle::carving);
}

void NavMeshObstacle::OnEnable() { Update(); }

void NavMeshObstacle::Update() {
  // Closes once per mesh. A newly loaded mesh has another generation, so the next Update closes
  // the door on it too.
  if (!carving || closedGeneration_ == NavMesh::generation() || !NavMesh::loaded()) return;
  const Transform* t = transform();
  // The world box is kept, so OnDisable opens the same polygons even if the object has moved
  // since. Closes are counted, so each must be matched by one open on the same box.
  closedCenter_ = t->TransformPoint(center);
  // A mirrored object has a negative scale: size 2 at scale -3 gives a half extent of 3.
  closedHalf_ = glm::abs(size * t->lossyScale()) * 0.5f;
  NavMesh::Block(closedCenter_, closedHalf_, true);
  closedGeneration_ = NavMesh::generation();
}

void NavMeshObstacle::OnDisable() {
  // Nothing is opened on a mesh this obstacle did not close.
  if (closedGeneration_ == NavMesh::generation()) NavMesh::Block(closedCenter_, closedHalf_, false);
  closedGeneration_ = -1;
}

}  // namespace engine
