#pragma once
// What a pointer handler learns about the press, drag or hover it is told about.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct PointerEventData {
  Vector2 position{0, 0};       // screen pixels, origin bottom-left
  Vector2 delta{0, 0};          // pointer movement since the previous frame
  int button = 0;               // 0 left
  Vector2 pressPosition{0, 0};  // where the current press began
  Ref<GameObject> pointerEnter;  // the object under the pointer (UI or collider)
  Ref<GameObject> pointerPress;  // the object that took the current press
  Ref<GameObject> pointerDrag;   // the object that takes drag events
  int clickCount = 0;            // consecutive clicks on the same object
  bool dragging = false;
};

}  // namespace engine
