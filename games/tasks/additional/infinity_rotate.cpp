/*
 * Adds up an angle from the frame time, so the speed does not depend on the frame rate, and writes
 * it as the object's local rotation each update.
 */
#include "games/tasks/additional/infinity_rotate.h"

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace games::tasks::additional {

KL_REGISTER(InfinityRotate)

void InfinityRotate::Update() {
  _degree.z += degreesPerSec * static_cast<float>(engine::Time::deltaTime());
  transform()->setLocalEulerAngles({0, 0, _degree.z});
}

void InfinityRotate::Reflect(engine::Reflector<InfinityRotate>& r) {
  r.Field("degreesPerSec", &InfinityRotate::degreesPerSec);
}

}  // namespace games::tasks::additional
