#pragma once
// Game and real clocks of the running engine. The frame loop advances them; tests step the
// headless host with a chosen delta, so every clock here is simulated there.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

struct TimeState {
  double time = 0;                  // scaled game time since start-up
  double unscaledTime = 0;
  double deltaTime = 0;             // scaled frame delta
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double timeScale = 1;
  double maximumDeltaTime = 0.3333; // bounds catch-up fixed steps after a long frame
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace detail {
// The clocks themselves. Components read them every frame, so the getters below are inline.
extern TimeState timeState;
}  // namespace detail

// Wall clock source: the system clock by default, replaceable in tests.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

class Time {
 public:
  static double time() { return detail::timeState.time; }
  static double unscaledTime() { return detail::timeState.unscaledTime; }
  static double deltaTime() {
    const TimeState& s = detail::timeState;
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
  }
  static double unscaledDeltaTime() { return detail::timeState.unscaledDeltaTime; }
  static double fixedDeltaTime() { return detail::timeState.fixedDeltaTime; }
  static void setFixedDeltaTime(double v);
  static double fixedTime() { return detail::timeState.fixedTime; }
  static double timeScale() { return detail::timeState.timeScale; }
  static void setTimeScale(double v);
  static double realtimeSinceStartup() { return detail::timeState.realtimeSinceStartup; }
  static int64_t frameCount() { return detail::timeState.frameCount; }
  static bool inFixedTimeStep() { return detail::timeState.inFixedStep; }

  // Wall clock: UTC now, and local now as a UTC time point shifted by the local offset.
  static std::chrono::system_clock::time_point UtcNow();
  static std::chrono::system_clock::time_point LocalNow();
  static void SetWallClock(WallClock clock);            // nullptr restores the system clock
  static void SetLocalOffset(std::chrono::minutes off);  // tests pin the zone; default: system zone

  static TimeState& State() { return detail::timeState; }
};

}  // namespace engine
