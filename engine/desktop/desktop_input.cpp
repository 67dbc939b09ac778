/*
 * Translates SDL events into the engine's input feed, turning top-left window coordinates into
 * bottom-left drawable pixels. Real fingers are kept in a map and handed over as a full list after
 * each change. A left drag with Ctrl or Shift held becomes a two-finger gesture instead of a
 * pointer press, and that mode lasts until the left button is released.
 */
#include "engine/desktop/desktop_input.h"

#include <cmath>
#include <vector>

#include "engine/input/input_feed.h"

namespace engine::desktop {
namespace {
// Kept far above the small numbers given to real fingers, so the two kinds do not share an id.
constexpr int kGestureFingerA = 100, kGestureFingerB = 101;

int ButtonIndex(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }
}  // namespace

std::string DesktopInput::KeyName(SDL_Keycode k) {
  // SDL's letter keycodes are consecutive, so the offset from SDLK_a gives the letter.
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('a' + (k - SDLK_a)));
  switch (k) {
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN: return "return";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_SPACE: return "space";
    default: return {};
  }
}

// With a 1280x720 window and a 2560x1440 drawable, (100, 50) scales to (200, 100) and flips to
// (200, 1340). An empty window size falls back to a scale of 1.
Vector2 DesktopInput::ToScreen(float x, float y, Vector2 window, Vector2 drawable) const {
  float sx = window.x > 0 ? drawable.x / window.x : 1, sy = window.y > 0 ? drawable.y / window.y : 1;
  return {x * sx, drawable.y - y * sy};  // the engine's origin is bottom-left
}

void DesktopInput::FeedTouches() const {
  std::vector<TouchPoint> t;
  for (const auto& [id, f] : fingers_) t.push_back({f.first, f.second});
  InputFeed::SetTouches(t);
}

// Places two fingers mirrored about the centre of the drawable. A pinch keeps them on a horizontal
// line: a pointer 300 pixels from the centre in any direction puts them 300 to the left and right.
void DesktopInput::FeedGesture(Vector2 mouse, Vector2 drawable) {
  Vector2 centre = drawable * 0.5f;
  Vector2 d = mouse - centre;
  Vector2 off;
  if (gesture_ == Gesture::Pinch) {
    off = {glm::length(d), 0};  // the fingers' spread follows the pointer's distance
  } else {
    float a = std::atan2(d.y, d.x);  // the fingers' angle follows the pointer's angle
    off = {std::cos(a) * twistRadius_, std::sin(a) * twistRadius_};
  }
  InputFeed::SetTouches({{kGestureFingerA, centre - off}, {kGestureFingerB, centre + off}});
}

void DesktopInput::Handle(const SDL_Event& e, Vector2 window, Vector2 drawable) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      Vector2 p = ToScreen(float(e.motion.x), float(e.motion.y), window, drawable);
      if (gesture_ != Gesture::None) FeedGesture(p, drawable);
      else InputFeed::SetPointerPosition(p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      Vector2 p = ToScreen(float(e.button.x), float(e.button.y), window, drawable);
      SDL_Keymod mod = SDL_GetModState();
      // Mouse events that SDL makes from touches are left out, so a real finger does not start a
      // gesture. Ctrl wins when both keys are held.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && (mod & (KMOD_CTRL | KMOD_SHIFT))) {
        gesture_ = (mod & KMOD_CTRL) ? Gesture::Pinch : Gesture::Twist;
        // At least 40 pixels, so a press near the centre does not put both fingers on one spot.
        twistRadius_ = std::max(40.0f, glm::length(p - drawable * 0.5f));
        FeedGesture(p, drawable);
        break;
      }
      InputFeed::SetPointerPosition(p);
      if (int b = ButtonIndex(e.button.button); b >= 0) InputFeed::SetPointerButton(b, true);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      // Tests the mode and not the keys, so letting go of Ctrl or Shift first still ends the
      // gesture.
      if (gesture_ != Gesture::None && e.button.button == SDL_BUTTON_LEFT) {
        gesture_ = Gesture::None;
        // Hands over the real fingers again, without the gesture's two.
        FeedTouches();
        break;
      }
      InputFeed::SetPointerPosition(ToScreen(float(e.button.x), float(e.button.y), window, drawable));
      if (int b = ButtonIndex(e.button.button); b >= 0) InputFeed::SetPointerButton(b, false);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are normalised to the window, top-left origin.
      Vector2 p{e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y};
      if (e.type == SDL_FINGERUP) {
        fingers_.erase(e.tfinger.fingerId);
      } else {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) fingers_[e.tfinger.fingerId] = {nextFinger_++, p};
        else it->second.second = p;
      }
      // Numbering restarts once all fingers are up, so the next touch is finger 0 again.
      if (fingers_.empty()) nextFinger_ = 0;
      FeedTouches();
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat their down event; only the real change is passed on.
      if (e.key.repeat) break;
      std::string name = KeyName(e.key.keysym.sym);
      if (!name.empty()) InputFeed::SetKey(name, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT: InputFeed::AddText(e.text.text); break;
    case SDL_MOUSEWHEEL: {
      // Flipped wheels report reversed signs, so they are turned back to give one direction on all
      // systems.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputFeed::AddScroll({e.wheel.preciseX * dir, e.wheel.preciseY * dir});
      break;
    }
    default: break;
  }
}

}  // namespace engine::desktop
