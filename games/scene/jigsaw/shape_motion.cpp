/*
 * Stateless helpers that turn the mouse position into a point on the z = 0 plane and move a shape
 * along a straight line, one step per call, until it reports arrival.
 */
#include "games/scene/jigsaw/shape_motion.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace games::scene::jigsaw {

engine::Vector3 ShapePointerWorld() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {0, 0, 0};
  engine::Vector3 w = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  w.z = 0;
  return w;
}

bool FlyHome(engine::Transform* shape, engine::Vector3 home, float speed) {
  const engine::Vector3 p = shape->position();
  const engine::Vector3 to = home - p;
  const float step = speed * static_cast<float>(engine::Time::deltaTime());
  const float distance = glm::length(to);
  // With a step of zero or more this also catches distance 0, which the division below could not
  // take. At speed 10 and a 0.02 s frame, the last 0.2 units snap onto home.
  if (distance <= step) {
    shape->setPosition(home);
    return true;
  }
  shape->setPosition(p + to * (step / distance));
  return false;
}

}  // namespace games::scene::jigsaw
