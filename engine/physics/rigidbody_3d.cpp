/*
 * Registers the 3D body component and exposes its two flags to content.
 */
#include "engine/physics/rigidbody_3d.h"

#include "engine/content/serialize.h"

namespace engine {
void Rigidbody::Reflect(Reflector<Rigidbody>& r) { r.Field("isKinematic", &Rigidbody::isKinematic).Field("useGravity", &Rigidbody::useGravity); }
KL_REGISTER(Rigidbody)
}  // namespace engine
