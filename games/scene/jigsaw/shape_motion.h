#pragma once
// What the two shape-dragging games share: the pointer on the play plane and the flight home.
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace games::scene::jigsaw {

// The pointer in the world through the main camera, at depth 0 (the origin without a camera).
engine::Vector3 ShapePointerWorld();
// One frame of a flight towards `home` at `speed` units a second; true once it is there.
bool FlyHome(engine::Transform* shape, engine::Vector3 home, float speed);

}  // namespace games::scene::jigsaw
