#pragma once
// A calendar date-time with 100 ns resolution from 0001-01-01 to 9999-12-31, that remembers
// whether it is a UTC reading or a clock reading of no stated zone.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine::text {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using SysTicks = std::chrono::sys_time<Ticks>;

enum class DateKind { Unspecified = 0, Utc = 1 };

struct DateParts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;  // 100 ns units below the second
};

struct DateTime {
  std::int64_t ticks = 0;  // since 0001-01-01 00:00:00; 0 is the zero date
  DateKind kind = DateKind::Unspecified;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  // None when a field is out of range (month 13, February 30, hour 24, year 0 ...).
  static std::optional<DateTime> FromParts(const DateParts& p, DateKind kind = DateKind::Unspecified);
  // None outside the representable years.
  static std::optional<DateTime> FromSysTime(SysTicks t, DateKind kind);
  template <class D>
  static std::optional<DateTime> FromSysTime(std::chrono::sys_time<D> t, DateKind kind) {
    return FromSysTime(std::chrono::time_point_cast<Ticks>(t), kind);
  }

  DateParts Parts() const;
  SysTicks ToSysTime() const;
  std::optional<DateTime> AddTicks(std::int64_t delta) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace engine::text
