#pragma once
// A walker on the nav mesh, moved by the crowd once a frame. Its velocity settles to exactly
// zero when it arrives (or stops at the end of a partial path). Switched off it leaves the crowd
// and its Transform may be set freely; switched on it joins again where it stands.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {

class NavMeshAgent : public Behaviour {
  KL_COMPONENT(NavMeshAgent, Behaviour)

 public:
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees a second
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  bool autoBraking = true;
  bool updateRotation = true;
  int avoidancePriority = 50;  // 0 most important .. 99 least

  // False when the point is off the mesh (nothing changes) or the agent is not on the mesh.
  bool SetDestination(Vector3 target);
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  // Jumps to the nearest mesh point; false when there is none near.
  bool Warp(Vector3 position);
  void ResetPath();
  Vector3 velocity() const { return velocity_; }
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return moving_; }
  bool isOnNavMesh() const;
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<NavMeshAgent>& r);

  // Run by the navigation service.
  void BindToCrowd();
  void Unbind();
  void AfterCrowdStep(float dt);
  int crowdIndex() const { return crowdIndex_; }

 private:
  int crowdIndex_ = -1;
  int boundGeneration_ = -1;
  bool moving_ = false;
  Vector3 velocity_{0, 0, 0};
  Vector3 destination_{0, 0, 0};
};

// Holds the scene's baked nav mesh and loads it when enabled.
class NavMeshSurface : public Behaviour {
  KL_COMPONENT(NavMeshSurface, Behaviour)

 public:
  Ref<NavMeshData> navMeshData;
  void Awake() override;
  void OnDestroy() override;
  static void Reflect(Reflector<NavMeshSurface>& r);

 private:
  int loadedGeneration_ = -1;
};

// Closes the doorway it stands in while enabled.
class NavMeshObstacle : public Behaviour {
  KL_COMPONENT(NavMeshObstacle, Behaviour)

 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  bool carving = true;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // a mesh loaded after it closes the door then
  static void Reflect(Reflector<NavMeshObstacle>& r);

 private:
  int closedGeneration_ = -1;
  Vector3 closedCenter_{0, 0, 0};
  Vector3 closedHalf_{0, 0, 0};
};

}  // namespace engine
