/*
 * Registers a marker component that has no reflected fields or behaviour.
 */
#include "engine/ui/layout_overlap.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(LayoutOverlap)

}  // namespace engine
