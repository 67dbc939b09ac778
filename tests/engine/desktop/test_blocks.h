/*
 * Cube makes a new mesh on each call, while Block puts a given mesh into the scene, so several
 * blocks can share one.
 */
#pragma once
// The unit cube and the coloured blocks the desktop renderer's 3D tests build their scenes from.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine::test {

inline Mesh* Cube() {
  std::vector<Vector3> v;
  // The bits of i choose the corner: 1 for x, 2 for y, 4 for z. Corner 5 is thus (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Two triangles a face, wound alike as seen from outside.
  return Mesh::Create(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                          2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
}

inline GameObject* Block(Mesh* mesh, const char* name, Vector3 at, Vector3 size, Color color) {
  GameObject* g = GameObject::Create(name);
  g->transform()->setPosition(at);
  g->transform()->setLocalScale(size);
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>()->materialColor = color;
  return g;
}

}  // namespace engine::test
