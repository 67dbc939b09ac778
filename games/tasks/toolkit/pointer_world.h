#pragma once
// Where the pointer is in the world, seen through the main camera (the task games' camera).
#include "engine/core/math.h"

namespace games::tasks {

engine::Vector2 PointerWorld();

}  // namespace games::tasks
