#pragma once
// A graphic drawing its own triangles. Subclasses fill the mesh in OnPopulateMesh; it is rebuilt
// when marked dirty or when the rect changes size.
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

struct UiMesh {
  std::vector<Vector2> vertices;  // local space of the rect
  std::vector<Color> colors;      // one per vertex
  std::vector<Vector2> uv0;       // one per vertex; the drawn texture's coordinates
  // Extra channels a graphic may fill for its material (empty, or one per vertex).
  std::vector<Vector2> uv1, uv2, uv3;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<int> triangles;  // index triples
  void Clear() {
    vertices.clear();
    colors.clear();
    uv0.clear();
    uv1.clear();
    uv2.clear();
    uv3.clear();
    normals.clear();
    tangents.clear();
    triangles.clear();
  }
};

class Texture2D;

class MeshGraphic : public Graphic {
  KL_COMPONENT(MeshGraphic, Graphic)

 public:
  void SetVerticesDirty() { dirty_ = true; }
  // The current mesh, rebuilt first when needed.
  const UiMesh& mesh();
  int rebuildCount() const { return rebuilds_; }
  // The texture drawn with uv0; none draws untextured (white).
  virtual Texture2D* meshTexture() const { return nullptr; }

  void LateUpdate() override;  // notices size changes between frames

 protected:
  // Default: the rect as two triangles in the graphic's colour.
  virtual void OnPopulateMesh(UiMesh& m);
  virtual void OnRectSizeChanged() {}

 private:
  UiMesh mesh_;
  bool dirty_ = true;
  Vector2 lastSize_{-1, -1};
  int rebuilds_ = 0;
};

}  // namespace engine
