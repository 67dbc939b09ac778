/*
 * Supplies the defaults that renderers share and the visibility test. isVisible takes its box from
 * the virtual bounds(), so a subclass changes the result by overriding that or HasContent, and it
 * stops at the first camera that may see the box.
 */
#include "engine/render/renderer.h"

#include "engine/content/serialize.h"
#include "engine/core/enabled_registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace engine {

KL_REGISTER(Renderer)

void Renderer::Reflect(Reflector<Renderer>& r) {
  r.Field("sortingLayerName", &Renderer::sortingLayerName);
  r.Field("sortingOrder", &Renderer::sortingOrder);
  r.Field("materialColor", &Renderer::materialColor);
  r.Field("sharedMaterial", &Renderer::sharedMaterial);
}

int Renderer::sortingLayerID() const { return SortingLayers::NameToID(sortingLayerName); }

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3(0)); }

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled() || !HasContent()) return false;
  const Bounds b = bounds();
  for (Camera* cam : EnabledRegistry<Camera>::InHierarchyOrder()) {
    // Outside only when all eight corners lie beyond one side of the view.
    int left = 0, right = 0, below = 0, above = 0, behind = 0, beyond = 0;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the signs of x, y and z: i = 5 gives (1, -1, 1).
      const Vector3 c = b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const Vector3 v = cam->WorldToViewportPoint(c);
      if (!cam->orthographic && v.z <= 0) {  // behind the eye: its image is mirrored, so no side counts
        // Counting towards all sides leaves the decision to the corners in front: 4 corners behind
        // the eye and 4 off to the left make left 8, which hides the box.
        ++left, ++right, ++below, ++above, ++behind;
        continue;
      }
      left += v.x < 0;
      right += v.x > 1;
      below += v.y < 0;
      above += v.y > 1;
      behind += v.z < cam->nearClipPlane;
      beyond += v.z > cam->farClipPlane;
    }
    // A box larger than the view has corners past different sides, so no count reaches 8 and it
    // stays visible.
    if (left < 8 && right < 8 && below < 8 && above < 8 && behind < 8 && beyond < 8) return true;
  }
  return false;
}

}  // namespace engine
