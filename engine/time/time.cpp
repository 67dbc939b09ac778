#include "engine/time/time.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {
TimeState g_state;
WallClock g_wall;
std::optional<std::chrono::minutes> g_localOffset;

std::chrono::minutes SystemLocalOffset(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}
}  // namespace

TimeState& Time::State() { return g_state; }
double Time::time() { return g_state.time; }
double Time::unscaledTime() { return g_state.unscaledTime; }
double Time::deltaTime() { return g_state.inFixedStep ? g_state.fixedDeltaTime : g_state.deltaTime; }
double Time::unscaledDeltaTime() { return g_state.unscaledDeltaTime; }
double Time::fixedDeltaTime() { return g_state.fixedDeltaTime; }
void Time::setFixedDeltaTime(double v) {
  if (v > 0) g_state.fixedDeltaTime = v;
}
double Time::fixedTime() { return g_state.fixedTime; }
double Time::timeScale() { return g_state.timeScale; }
void Time::setTimeScale(double v) { g_state.timeScale = v < 0 ? 0 : v; }
double Time::realtimeSinceStartup() { return g_state.realtimeSinceStartup; }
int64_t Time::frameCount() { return g_state.frameCount; }
bool Time::inFixedTimeStep() { return g_state.inFixedStep; }

std::chrono::system_clock::time_point Time::UtcNow() {
  return g_wall ? g_wall() : std::chrono::system_clock::now();
}
std::chrono::system_clock::time_point Time::LocalNow() {
  auto now = UtcNow();
  return now + (g_localOffset ? *g_localOffset : SystemLocalOffset(now));
}
void Time::SetWallClock(WallClock clock) { g_wall = std::move(clock); }
void Time::SetLocalOffset(std::chrono::minutes off) { g_localOffset = off; }

}  // namespace engine
