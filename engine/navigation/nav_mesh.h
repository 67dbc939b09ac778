#pragma once
// The scene's nav mesh: one baked mesh at a time, path queries on it, and the crowd that moves
// its agents once a frame (after Update). Points are mapped to the nearest polygon within the
// query extents, so a tap on the drawn ground finds the mesh below it.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  float distance = 0;
  bool hit = false;
};

class NavMesh {
 public:
  // Replaces the loaded mesh; false (logged, nothing loaded) for bytes that are no nav mesh.
  static bool Load(const std::vector<unsigned char>& bytes, const std::string& name = "nav mesh");
  static void Unload();
  static bool loaded();
  // Bumped by every Load and Unload, so agents know to bind again.
  static int generation();

  // Complete when `to` itself is reached; Partial when the path ends at the nearest reachable
  // point; Invalid (and false) when either end is off the mesh.
  static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
  // The nearest point of the mesh within maxDistance.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);

  static Vector3 queryExtents();
  static void setQueryExtents(Vector3 halfExtents);

  // Closes or opens the doorway polygons (baked as their own area) that overlap a world box;
  // returns how many were changed. Closes are counted, so two obstacles on one door both hold it.
  static int Block(Vector3 center, Vector3 halfExtents, bool closed);
};

}  // namespace engine
