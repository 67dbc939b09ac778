/*
 * Collects raw device state between two samples in one shared record. Setters for buttons and keys
 * store the current state and also note each change, while text and scroll pile up. After reading
 * the record, Input clears only those notes and sums, so whatever is still held carries over to
 * the next frame.
 */
#include "engine/input/input_feed.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/input/input_feed_state.h"

namespace engine {
namespace input_detail {

FeedState& Feed() {
  static FeedState state;
  return state;
}

void ClearTransients() {
  FeedState& f = Feed();
  for (int i = 0; i < 3; ++i) f.buttonWentDown[i] = f.buttonWentUp[i] = false;
  f.keysWentDown.clear();
  f.keysWentUp.clear();
  f.text.clear();
  f.scroll = {0, 0};
}

}  // namespace input_detail

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void InputFeed::SetPointerPosition(Vector2 screenPixels) { input_detail::Feed().pointer = screenPixels; }

// Only a change of state marks a transition, so repeating the same state adds none. A press and
// release before the next sample leave the button up with both transition flags set.
void InputFeed::SetPointerButton(int button, bool down) {
  if (button < 0 || button > 2) {
    Log::Errorf("InputFeed: pointer button {} out of range 0..2; ignored", button);
    return;
  }
  auto& f = input_detail::Feed();
  if (down && !f.buttons[button]) f.buttonWentDown[button] = true;
  if (!down && f.buttons[button]) f.buttonWentUp[button] = true;
  f.buttons[button] = down;
}

void InputFeed::SetTouches(const std::vector<TouchPoint>& touches) { input_detail::Feed().touches = touches; }

void InputFeed::SetKey(const std::string& keyName, bool down) {
  if (keyName.empty()) {
    Log::Error("InputFeed: empty key name; ignored");
    return;
  }
  auto& f = input_detail::Feed();
  std::string key = Lower(keyName);
  if (down) {
    // insert reports whether the name was new, so keyboard auto-repeat of a held key doesn't
    // produce further presses. Likewise, releasing a key that isn't held is ignored.
    if (f.keys.insert(key).second) f.keysWentDown.insert(key);
  } else if (f.keys.erase(key) > 0) {
    f.keysWentUp.insert(key);
  }
}

void InputFeed::AddText(const std::string& utf8) { input_detail::Feed().text += utf8; }

void InputFeed::AddScroll(Vector2 delta) { input_detail::Feed().scroll += delta; }

void InputFeed::Reset() { input_detail::Feed() = input_detail::FeedState{}; }

}  // namespace engine
