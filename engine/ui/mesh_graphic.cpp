/*
 * Caches a mesh that mesh() refills lazily, whether a caller or LateUpdate asks first; the default
 * shape is one quad.
 */
#include "engine/ui/mesh_graphic.h"

#include "engine/content/serialize.h"
#include "engine/core/rect_transform.h"

namespace engine {

KL_REGISTER(MeshGraphic)

const UiMesh& MeshGraphic::mesh() {
  auto* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2(0, 0);
  if (size != lastSize_) {
    // The starting size of -1 means never measured, so the first build doesn't report a size
    // change.
    if (lastSize_.x >= 0) OnRectSizeChanged();
    lastSize_ = size;
    dirty_ = true;
  }
  if (dirty_) {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    dirty_ = false;
    ++rebuilds_;
  }
  return mesh_;
}

void MeshGraphic::LateUpdate() { mesh(); }

void MeshGraphic::OnPopulateMesh(UiMesh& m) {
  auto* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  m.vertices = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  // Follows the vertex order: bottom-left, top-left, top-right, bottom-right.
  m.uv0 = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m.colors.assign(4, color);
  m.triangles = {0, 1, 2, 2, 3, 0};
}

}  // namespace engine
