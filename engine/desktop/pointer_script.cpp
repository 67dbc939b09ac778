/*
 * Turns a JSON list into steps sorted by time, then feeds them to the input feed as the clock
 * passes them. Loading reads the whole file and hands the text to the parser. A cursor into the
 * sorted steps moves only forward, so the clock given to successive calls should not run back.
 */
#include "engine/desktop/pointer_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/input_feed.h"

namespace engine::desktop {

std::optional<PointerScript> PointerScript::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Errorf("Pointer script '{}' cannot be read", file);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file);
}

std::optional<PointerScript> PointerScript::Parse(const std::string& text, const std::string& origin) {
  // The false argument turns exceptions off: malformed text comes back as a discarded value,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    Log::Errorf("Pointer script '{}': expected a JSON list of {{\"t\", \"x\", \"y\", \"down\"}}", origin);
    return std::nullopt;
  }
  PointerScript s;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !e.contains("x") || !e["x"].is_number() ||
        !e.contains("y") || !e["y"].is_number()) {
      Log::Errorf("Pointer script '{}': entry {} needs numbers t, x and y; skipped", origin, i);
      continue;
    }
    Step st;
    st.t = e["t"].get<double>();
    st.position = {e["x"].get<float>(), e["y"].get<float>()};
    st.down = e.contains("down") && e["down"].is_boolean() && e["down"].get<bool>();
    s.steps_.push_back(st);
  }
  // A stable sort keeps steps with equal times in file order.
  std::stable_sort(s.steps_.begin(), s.steps_.end(), [](const Step& a, const Step& b) { return a.t < b.t; });
  return s;
}

void PointerScript::Apply(double clock) {
  // The small tolerance absorbs rounding in a summed clock: ten steps of 0.1 give just under 1,
  // and a step at t = 1 is still due.
  while (next_ < steps_.size() && steps_[next_].t <= clock + 1e-9) {
    const Step& st = steps_[next_];
    bool change = st.down != down_;
    InputFeed::SetPointerPosition(st.position);
    if (change) {
      InputFeed::SetPointerButton(0, st.down);
      down_ = st.down;
    }
    ++next_;
    // With a press at 0 and a release at 0.001, a call at 0.016 presses and the next call
    // releases.
    if (change) break;  // the next change waits for the next frame
  }
}

}  // namespace engine::desktop
