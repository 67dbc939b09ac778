/*
 * Registers the component that holds an object's separate draw alpha.
 */
#include "engine/ui/canvas_renderer.h"

#include "engine/content/serialize.h"

namespace engine {
KL_REGISTER(CanvasRenderer)
}  // namespace engine
