#pragma once
// SDL events to the engine's input feed: mouse as the pointer, fingers as touches, keys, typed
// text and the wheel. For desktop testing, Ctrl+drag makes a two-finger pinch and Shift+drag a
// two-finger twist around the window centre.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/math.h"

namespace engine::desktop {

class DesktopInput {
 public:
  // window: size in window coordinates; drawable: in pixels (they differ on high-DPI screens).
  void Handle(const SDL_Event& e, Vector2 window, Vector2 drawable);
  // The engine's key name for an SDL key ("left", "a", "escape", ...); empty when unmapped.
  static std::string KeyName(SDL_Keycode key);

 private:
  enum class Gesture { None, Pinch, Twist };
  Vector2 ToScreen(float x, float y, Vector2 window, Vector2 drawable) const;
  void FeedGesture(Vector2 mouse, Vector2 drawable);
  void FeedTouches() const;

  Gesture gesture_ = Gesture::None;
  float twistRadius_ = 0;
  std::map<SDL_FingerID, std::pair<int, Vector2>> fingers_;  // id -> (engine finger id, position)
  int nextFinger_ = 0;
};

}  // namespace engine::desktop
