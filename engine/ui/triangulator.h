#pragma once
// Ear-clipping triangulation of a simple polygon given in either winding.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Triangulator {
 public:
  // Index triples into `points`, wound like the input. Fewer than 3 points gives none; a
  // polygon that is not simple gives what could be clipped (logged).
  static std::vector<int> Triangulate(const std::vector<Vector2>& points);
  static float SignedArea(const std::vector<Vector2>& points);  // positive counter-clockwise
};

}  // namespace engine
