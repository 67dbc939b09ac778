#pragma once
// What components read about the pointer, touches and keys in the current frame. Sampled from
// InputFeed once per frame (BeginFrame), so "down"/"up" edges hold for the whole frame. Inside
// a fixed step an edge is seen by exactly one fixed step: the first one of its frame, or the
// next fixed step of a later frame when its own frame ran none.
//
// Touches stand in for mouse button 0 while no mouse button is held: the first active touch
// gives mousePosition, and the button is held while any finger is down.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static Vector3 mousePosition();  // screen pixels, z 0
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  // Touches in start order; a finger that lifted stays listed (Ended) for one frame.
  static int touchCount();
  static Touch GetTouch(int index);  // out of range: logged, a default touch
  static const std::vector<Touch>& touches();

  // Key names are lower-case ("left", "a", "escape", "backspace", ...); any case is accepted.
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  // "Horizontal": left/a -1, right/d +1; "Vertical": down/s -1, up/w +1. No smoothing.
  static float GetAxis(const std::string& axis);
  static float GetAxisRaw(const std::string& axis) { return GetAxis(axis); }
  static const std::string& inputString();  // text typed this frame

  // Multi-tap: a touch that begins within this time and distance of the previous tap's end
  // counts one more tap.
  static double multiTapSeconds;
  static float multiTapRadiusPixels;

  // What the BeginFrame hook does; also callable by hosts that drive frames themselves.
  static void Sample();
  // Forgets all state (feed included); run on engine reset.
  static void Reset();
};

}  // namespace engine
