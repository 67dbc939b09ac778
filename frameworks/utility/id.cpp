/*
 * Registers the ID component and exposes its integer to reflection.
 */
#include "frameworks/utility/id.h"

namespace frameworks::utility {

KL_REGISTER(ID)

void ID::Reflect(engine::Reflector<ID>& r) { r.Field("_id", &ID::_id); }

}  // namespace frameworks::utility
