/*
 * Plain calculations on clock times: wrapping, hand angles, padded digits and the part of the day.
 */
#include "games/tasks/clock/clock_time_math.h"

namespace games::tasks::clock {

namespace {
// The second remainder lifts negatives: -1 with 60 gives -1 + 60 = 59.
int FloorMod(int v, int m) { return ((v % m) + m) % m; }
}  // namespace

// Hour and minute wrap separately with no carry, so 10:60 becomes 10:00.
frameworks::tasks::ClockTime WrapTime(frameworks::tasks::ClockTime t) {
  t.hour = FloorMod(t.hour, 24);
  t.minute = FloorMod(t.minute, 60);
  return t;
}

float HourHandAngle(const frameworks::tasks::ClockTime& t) {
  // At 15:30 this is -(3 * 30 + 15) = -105; the minutes move the hand on between hours.
  return -(static_cast<float>(t.hour % 12) * 30.f + static_cast<float>(t.minute) * 0.5f);
}

float MinuteHandAngle(const frameworks::tasks::ClockTime& t) { return -(static_cast<float>(t.minute) * 6.f); }

std::string TwoDigits(int value) {
  std::string s = std::to_string(value);
  return s.size() == 1 ? "0" + s : s;
}

int DaytimeIndex(int hour) {
  if (hour >= 0 && hour < 6) return 0;
  if (hour >= 6 && hour < 12) return 1;
  if (hour >= 12 && hour < 18) return 2;
  // Takes hours from 18 up, and also anything negative.
  return 3;
}

}  // namespace games::tasks::clock
