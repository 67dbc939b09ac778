#pragma once
// The drawing surface's size in pixels; the desktop host and tests set it.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Non-positive sizes are refused (logged) so cameras never divide by zero.
  static void SetResolution(int width, int height);
  static void Reset();  // back to 1920x1080
};

}  // namespace engine
