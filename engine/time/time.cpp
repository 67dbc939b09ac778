/*
 * Keeps the engine's shared clock state, guards changes to it, and derives wall-clock times from a
 * replaceable source and an optional pinned zone offset.
 */
#include "engine/time/time.h"

#include <ctime>
#include <optional>

namespace engine {
namespace detail {
TimeState timeState;
}  // namespace detail

namespace {
WallClock g_wall;
std::optional<std::chrono::minutes> g_localOffset;

std::chrono::minutes SystemLocalOffset(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  // tm_gmtoff is in seconds east of UTC.
  return std::chrono::minutes(local.tm_gmtoff / 60);
}
}  // namespace

void Time::setFixedDeltaTime(double v) {
  // Zero or negative steps are ignored and the old value stays, whereas a negative time scale
  // becomes 0.
  if (v > 0) detail::timeState.fixedDeltaTime = v;
}
void Time::setTimeScale(double v) { detail::timeState.timeScale = v < 0 ? 0 : v; }

std::chrono::system_clock::time_point Time::UtcNow() {
  return g_wall ? g_wall() : std::chrono::system_clock::now();
}
std::chrono::system_clock::time_point Time::LocalNow() {
  auto now = UtcNow();
  // The offset is looked up for this very moment, so daylight saving is followed.
  return now + (g_localOffset ? *g_localOffset : SystemLocalOffset(now));
}
void Time::SetWallClock(WallClock clock) { g_wall = std::move(clock); }
void Time::SetLocalOffset(std::chrono::minutes off) { g_localOffset = off; }

}  // namespace engine
