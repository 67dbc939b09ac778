/*
 * Converts the mouse position to a world point through the main camera and drops the depth.
 */
#include "games/tasks/toolkit/pointer_world.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::tasks {

engine::Vector2 PointerWorld() {
  engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 screen = engine::Input::mousePosition();
  if (!camera) {
    engine::Log::Error("task games: no main camera to place the pointer");
    // Without a camera the caller still gets a value, but in screen coordinates instead of world
    // units.
    return {screen.x, screen.y};
  }
  const engine::Vector3 w = camera->ScreenToWorldPoint(screen);
  return {w.x, w.y};
}

}  // namespace games::tasks
