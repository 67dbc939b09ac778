#pragma once
// The raw state behind InputFeed, read by Input's per-frame sampling. Internal to the service.
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"

namespace engine::input_detail {

struct FeedState {
  Vector2 pointer{0, 0};
  bool buttons[3] = {false, false, false};
  // Transitions since the last sample, so a press shorter than a frame is still seen.
  bool buttonWentDown[3] = {false, false, false};
  bool buttonWentUp[3] = {false, false, false};
  std::vector<TouchPoint> touches;
  std::set<std::string> keys;  // held, lower-case names
  std::set<std::string> keysWentDown;
  std::set<std::string> keysWentUp;
  std::string text;      // typed since the last sample
  Vector2 scroll{0, 0};  // accumulated since the last sample
};

FeedState& Feed();

// Forgets the transitions and the typed text once Input has read them.
void ClearTransients();

}  // namespace engine::input_detail
