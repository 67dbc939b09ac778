/*
 * Frames a talk from Rules and eases the camera's field of view towards Zoom, or holds the end
 * framing while SetInPlay is on.
 */
#include "world/input_camera/focus_camera_projectonist.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace world::input_camera {

KL_REGISTER(FocusCameraProjectonist)

void FocusCameraProjectonist::Reflect(engine::Reflector<FocusCameraProjectonist>& r) {
  r.Field("Rules", &FocusCameraProjectonist::Rules).Field("SetInPlay", &FocusCameraProjectonist::SetInPlay);
}

void FocusCameraProjectonist::Start() { camera_ = gameObject()->GetComponent<engine::Camera>(); }

void FocusCameraProjectonist::ApplyRules() {
  if (engine::Camera* cam = camera_.get()) cam->fieldOfView = Rules.EndZoom;
  transform()->setPosition(Rules.Offset);
  transform()->setRotation(Rules.Rotation());
}

void FocusCameraProjectonist::Update() {
  if (SetInPlay) {
    ApplyRules();
    return;
  }
  if (engine::Camera* cam = camera_.get()) {
    // The share is capped at 1 so a long frame cannot overshoot: 0.5 s at smoothSpeed 4 gives 2,
    // cut to 1, which lands on Zoom. At the default smoothSpeed of 0 nothing moves.
    const float t = std::clamp(static_cast<float>(engine::Time::deltaTime()) * smoothSpeed, 0.0f, 1.0f);
    cam->fieldOfView += (Zoom - cam->fieldOfView) * t;
  }
}

}  // namespace world::input_camera
