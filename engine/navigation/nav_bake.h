#pragma once
// Bakes a Detour nav mesh from world triangles: flat enough faces are walkable, the rest
// (walls, roofs) only block. The result is the bytes a NavMeshData asset keeps.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavBakeSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;  // degrees
};

struct NavBakeInput {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  // Optional per triangle: 1 makes the face its own region (a doorway), so an obstacle can close
  // exactly it; 0 or missing is ordinary ground.
  std::vector<unsigned char> areas;
};

struct NavBakeResult {
  std::vector<unsigned char> data;  // empty on failure
  std::string error;
  int polygons = 0;
};

NavBakeResult BakeNavMesh(const NavBakeInput& input, const NavBakeSettings& settings = {});

}  // namespace engine
