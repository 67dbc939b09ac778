#include "engine/render/renderer.h"

#include "engine/content/serialize.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"

namespace engine {

KL_REGISTER(Renderer)

void Renderer::Reflect(Reflector<Renderer>& r) {
  r.Field("sortingLayerName", &Renderer::sortingLayerName);
  r.Field("sortingOrder", &Renderer::sortingOrder);
  r.Field("materialColor", &Renderer::materialColor);
}

int Renderer::sortingLayerID() const { return SortingLayers::NameToID(sortingLayerName); }

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3(0)); }

}  // namespace engine
