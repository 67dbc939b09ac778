#pragma once
// This frame's touches, or the left mouse button as one finger when no finger is down, so the
// world's touch readers work on the desktop too. Quick clicks close together count up in
// `tapCount` as quick taps do.
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace world::input_camera {

class MouseFinger {
 public:
  // Read once a frame by its owner.
  const std::vector<engine::Touch>& Read();

 private:
  std::vector<engine::Touch> touches_;
  engine::Vector2 lastMouse_{0, 0};
  int tapCount_ = 1;
  bool released_ = false;  // a click ended before: the next may count on from it
  double releasedAt_ = 0;
  engine::Vector2 releasedWhere_{0, 0};
};

}  // namespace world::input_camera
