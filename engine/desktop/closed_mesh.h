#pragma once
// Whether a mesh's triangles close around a volume with every face turned the same way. Seen
// from outside such a mesh, with nothing of it cut away by the near plane, each face turned from
// the eye lies behind one turned towards it: the software renderer need not rasterise it.
#include <vector>

#include "engine/core/math.h"

namespace engine::desktop {

// `corners`: three per triangle. +1: every piece of the mesh is closed and encloses a positive
// volume (its corners run anticlockwise seen from outside); -1: every piece the other way; 0:
// open, torn, flat, with an edge met by more than two faces, or pieces turned differently.
int ClosedWinding(const std::vector<Vector3>& corners);

}  // namespace engine::desktop
