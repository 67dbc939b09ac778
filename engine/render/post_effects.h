#pragma once
// Full-screen effects switched on and off by name (e.g. "Outline"); the desktop host reads
// the switches when it draws. Unknown names are simply off.
#include <string>
#include <vector>

namespace engine {

class PostEffects {
 public:
  // The screen blur the desktop host draws over the world, under the canvases.
  static constexpr const char* kBlur = "Blur";

  static void SetEnabled(const std::string& name, bool on);
  static bool IsEnabled(const std::string& name);
  static std::vector<std::string> EnabledNames();  // sorted
  static void Reset();                             // all off
};

}  // namespace engine
