#pragma once
// Where hosts (real devices) and tests (scripted input) push the raw input state. Input samples
// it once per frame; nothing here computes edges.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TouchPoint {
  int fingerId = 0;
  Vector2 position{0, 0};  // screen pixels, origin bottom-left
};

class InputFeed {
 public:
  static void SetPointerPosition(Vector2 screenPixels);
  static void SetPointerButton(int button, bool down);  // 0 left, 1 right, 2 middle
  static void SetTouches(const std::vector<TouchPoint>& touches);  // the whole current set
  static void SetKey(const std::string& keyName, bool down);  // "left", "a", "escape", ...
  static void AddText(const std::string& utf8);  // typed text for the selected input field
  static void AddScroll(Vector2 delta);
  static void Reset();
};

}  // namespace engine
