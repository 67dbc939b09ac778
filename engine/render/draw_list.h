#pragma once
// The order renderers are drawn in: sorting layer value, then sorting order, then depth
// (farther first), then hierarchy order. A sorting group sorts as one unit under its own
// layer and order, its members sorted among themselves inside it.
#include <vector>

namespace engine {

class Camera;
class Renderer;

// Active, enabled renderers with something to draw, first drawn first. Depth is taken along
// the camera's view (distance from it for a perspective camera); without a camera (null and
// no main camera) larger world z counts as farther.
std::vector<Renderer*> BuildDrawList(const Camera* camera = nullptr);

}  // namespace engine
