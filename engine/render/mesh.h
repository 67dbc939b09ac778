#pragma once
// A triangle mesh asset: vertex positions and triangle indices (three per triangle).
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh : public Asset {
  KL_ASSET(Mesh, Asset)

 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  // Local box around the vertices (empty at the origin without vertices).
  Bounds bounds() const;
  // Whole triangles whose indices all name a vertex; broken ones log an error and are left out.
  std::vector<int> ValidTriangles() const;

  static Mesh* Create(std::vector<Vector3> vertices, std::vector<int> triangles);
  static void Reflect(Reflector<Mesh>& r);
};

}  // namespace engine
