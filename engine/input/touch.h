#pragma once
// One finger on the screen as Input reports it for the current frame.
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // screen pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // quick taps close together count up
};

}  // namespace engine
