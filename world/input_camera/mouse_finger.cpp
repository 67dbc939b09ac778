/*
 * Passes real touches through and otherwise builds one touch from the left button's state, keeping
 * the last position and the last release between calls.
 */
#include "world/input_camera/mouse_finger.h"

#include "engine/input/input.h"
#include "engine/time/time.h"

namespace world::input_camera {

const std::vector<engine::Touch>& MouseFinger::Read() {
  touches_ = engine::Input::touches();
  if (!touches_.empty()) return touches_;
  const engine::Vector3 m = engine::Input::mousePosition();
  const engine::Vector2 at{m.x, m.y};
  engine::Touch t;
  t.position = at;
  if (engine::Input::GetMouseButtonDown(0)) {
    t.phase = engine::TouchPhase::Began;
    // A press continues the count when it comes soon enough after the last release and near enough
    // to it; the 1e-9 lets a gap of exactly the limit pass despite rounding.
    const bool again = released_ && engine::Time::unscaledTime() - releasedAt_ <= engine::Input::multiTapSeconds + 1e-9 &&
                       glm::length(at - releasedWhere_) <= engine::Input::multiTapRadiusPixels;
    tapCount_ = again ? tapCount_ + 1 : 1;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    t.phase = engine::TouchPhase::Ended;
    released_ = true;
    releasedAt_ = engine::Time::unscaledTime();
    releasedWhere_ = at;
  } else if (engine::Input::GetMouseButton(0)) {
    t.phase = at != lastMouse_ ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
  } else {
    // Followed with the button up too, so a press reports the movement since the last read rather
    // than since the last click.
    lastMouse_ = at;
    return touches_;
  }
  t.tapCount = tapCount_;
  t.deltaPosition = at - lastMouse_;
  lastMouse_ = at;
  touches_.push_back(t);
  return touches_;
}

}  // namespace world::input_camera
