/*
 * Registers the sorting group and lists its layer name and order as serialized fields.
 */
#include "engine/render/sorting_group.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(SortingGroup)

void SortingGroup::Reflect(Reflector<SortingGroup>& r) {
  r.Field("sortingLayerName", &SortingGroup::sortingLayerName);
  r.Field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine
