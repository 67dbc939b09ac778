/*
 * Measures a mesh's local box, filters its index list for drawing and creates meshes at run time.
 * Create hands ownership to Resources and returns a plain pointer, so the caller must not delete
 * it.
 */
#include "engine/render/mesh.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace engine {

KL_REGISTER(Mesh)

void Mesh::Reflect(Reflector<Mesh>& r) {
  r.Field("vertices", &Mesh::vertices);
  r.Field("triangles", &Mesh::triangles);
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starts at the first vertex, because a box begun at the origin would always include the origin.
  Bounds b(vertices[0], Vector3(0));
  for (const auto& v : vertices) b.Encapsulate(v);
  return b;
}

std::vector<int> Mesh::ValidTriangles() const {
  std::vector<int> out;
  const int n = static_cast<int>(vertices.size());
  size_t bad = 0;
  // Visits whole triples only: 7 indices give triangles at 0 and 3, and the last index counts as
  // stray.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++bad;
      continue;
    }
    out.insert(out.end(), {a, b, c});
  }
  if (bad || triangles.size() % 3)
    Log::Errorf("Mesh \"{}\": left out {} triangle(s) with bad indices and {} stray index(es)", name(), bad,
                triangles.size() % 3);
  return out;
}

Mesh* Mesh::Create(std::vector<Vector3> vertices, std::vector<int> triangles) {
  auto m = std::make_unique<Mesh>();
  m->vertices = std::move(vertices);
  m->triangles = std::move(triangles);
  m->setName("Mesh");
  // Taken before the move below, which leaves m empty.
  Mesh* raw = m.get();
  Resources::Adopt(std::move(m));
  return raw;
}

}  // namespace engine
