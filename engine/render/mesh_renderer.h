#pragma once
// Draws the mesh of the object's MeshFilter in the material colour.
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
  KL_COMPONENT(MeshRenderer, Renderer)

 public:
  const Mesh* mesh() const;  // from the MeshFilter on the same object; null when missing
  bool HasContent() const override;
  Bounds bounds() const override;  // world box around the transformed vertices
};

}  // namespace engine
