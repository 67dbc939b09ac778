#pragma once
// The world's input lock as the camera and map widgets reach it; the tap handler that owns it
// installs the call (it takes effect one frame later).
#include <functional>

namespace world::input_camera {

struct WorldLock {
  static inline std::function<void(bool)> talk;
  static void Talk(bool nowTalking) {
    if (talk) talk(nowTalking);
  }
};

}  // namespace world::input_camera
