/*
 * Reads the mesh through the MeshFilter on each call and caches nothing, so a swapped mesh shows
 * at once in both HasContent and bounds.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"

namespace engine {

KL_REGISTER(MeshRenderer)

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f && f->mesh ? f->mesh.get() : nullptr;
}

bool MeshRenderer::HasContent() const {
  const Mesh* m = mesh();
  return m && !m->vertices.empty();
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  const Transform* t = transform();
  if (!m || m->vertices.empty()) return Bounds(t->position(), Vector3(0));
  // Vertices are transformed before they are measured; boxing the local box's corners instead
  // could give a larger result under rotation.
  Bounds b(t->TransformPoint(m->vertices[0]), Vector3(0));
  for (const auto& v : m->vertices) b.Encapsulate(t->TransformPoint(v));
  return b;
}

}  // namespace engine
