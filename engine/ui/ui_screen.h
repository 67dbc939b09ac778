#pragma once
// The screen size the UI lays out against (pixels), as a vector: the render service's Screen.
#include "engine/core/math.h"

namespace engine {

class UiScreen {
 public:
  static Vector2 size();
  static void SetSize(float width, float height);
  static void Reset();  // back to the default 1920x1080
};

}  // namespace engine
