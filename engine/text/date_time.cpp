/*
 * Converts between tick counts and calendar fields with the chrono calendar. kEpoch is the shared
 * zero point: FromParts and FromSysTime count from it, Parts and ToSysTime add it back. Values out
 * of range become none instead of being clamped.
 */
#include "engine/text/date_time.h"

namespace engine::text {

namespace {
using namespace std::chrono;
constexpr sys_days kEpoch = sys_days{year{1} / January / 1};
}  // namespace

std::optional<DateTime> DateTime::FromParts(const DateParts& p, DateKind k) {
  if (p.year < 1 || p.year > 9999 || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 ||
      p.second > 59 || p.fraction < 0 || p.fraction >= kTicksPerSecond)
    return std::nullopt;
  // Tested on the plain ints, because chrono's month and day hold only small unsigned values and a
  // large or negative number might not survive the conversion.
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31) return std::nullopt;
  const year_month_day ymd{year{p.year}, month{static_cast<unsigned>(p.month)}, day{static_cast<unsigned>(p.day)}};
  // Catches days the month lacks, such as February 29 in 2023.
  if (!ymd.ok()) return std::nullopt;
  const auto days = (sys_days{ymd} - kEpoch).count();
  // Widened first: the seconds up to year 9999 exceed 32 bits.
  const std::int64_t secs = static_cast<std::int64_t>(days) * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
  return DateTime{secs * kTicksPerSecond + p.fraction, k};
}

std::optional<DateTime> DateTime::FromSysTime(SysTicks t, DateKind k) {
  const std::int64_t since = (t - time_point_cast<Ticks>(kEpoch)).count();
  if (since < 0 || since > kMaxTicks) return std::nullopt;
  return DateTime{since, k};
}

DateParts DateTime::Parts() const {
  // Counts on ticks not being negative, as division rounds toward zero and would give wrong
  // fields.
  const std::int64_t secs = ticks / kTicksPerSecond;
  const std::int64_t daySecs = secs % 86400;
  const year_month_day ymd{kEpoch + days{secs / 86400}};
  DateParts p;
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  p.hour = static_cast<int>(daySecs / 3600);
  p.minute = static_cast<int>(daySecs / 60 % 60);
  p.second = static_cast<int>(daySecs % 60);
  p.fraction = ticks % kTicksPerSecond;
  return p;
}

SysTicks DateTime::ToSysTime() const { return time_point_cast<Ticks>(kEpoch) + Ticks{ticks}; }

std::optional<DateTime> DateTime::AddTicks(std::int64_t delta) const {
  // Compares with the room left below kMaxTicks instead of adding first, since the sum might not
  // fit 64 bits.
  if ((delta > 0 && ticks > kMaxTicks - delta) || (delta < 0 && ticks < -delta)) return std::nullopt;
  return DateTime{ticks + delta, kind};
}

}  // namespace engine::text
