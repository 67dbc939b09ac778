#pragma once
// Timed pointer input replayed on the host's frame clock: a JSON list of
// {"t": seconds, "x": px, "y": px, "down": bool}, screen pixels with the origin bottom-left.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::desktop {

class PointerScript {
 public:
  struct Step {
    double t = 0;
    Vector2 position{0, 0};
    bool down = false;
  };

  // Broken files and entries are logged; a broken file gives nothing.
  static std::optional<PointerScript> Load(const std::string& file);
  static std::optional<PointerScript> Parse(const std::string& json, const std::string& origin = "script");

  // Feeds the steps due by `clock` to the input feed. At most one button change per call, so
  // a press and its release never fall in the same frame.
  void Apply(double clock);
  bool finished() const { return next_ >= steps_.size(); }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool down_ = false;
};

}  // namespace engine::desktop
