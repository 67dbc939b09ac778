#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Behaviour {
  KL_COMPONENT(MeshFilter, Behaviour)

 public:
  Ref<Mesh> mesh;

  static void Reflect(Reflector<MeshFilter>& r);
};

}  // namespace engine
