/*
 * Registers the mesh holder and lists its one serialized field.
 */
#include "engine/render/mesh_filter.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(MeshFilter)

void MeshFilter::Reflect(Reflector<MeshFilter>& r) { r.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
