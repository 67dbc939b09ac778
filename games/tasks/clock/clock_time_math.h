#pragma once
// The arithmetic of a clock face: wrapped times and the angles of the hands.
#include <string>

#include "frameworks/tasks/clock_random.h"

namespace games::tasks::clock {

// Hours wrap into [0, 24) and minutes into [0, 60) separately; minutes never carry into hours.
// Floor-mod, so -1 is 23 (or 59), not a negative remainder.
frameworks::tasks::ClockTime WrapTime(frameworks::tasks::ClockTime t);
// Degrees about z; clockwise is negative.
float HourHandAngle(const frameworks::tasks::ClockTime& t);
float MinuteHandAngle(const frameworks::tasks::ClockTime& t);
// Two digits, "0" in front of a single one.
std::string TwoDigits(int value);
// The daytime picture of an hour: 0 night, 1 morning, 2 day, 3 evening.
int DaytimeIndex(int hour);

}  // namespace games::tasks::clock
