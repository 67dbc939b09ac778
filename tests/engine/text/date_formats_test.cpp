/*
 * Checks writing and parsing of dates in a strict general form, a sortable form, ISO 8601 and a
 * looser set of invariant forms. The parsers return an optional that is empty for rejected input,
 * so the tables check for a value before they dereference it. Times given with a zone offset are
 * expected back converted to UTC. The last test ties DateTime to the system clock's time points.
 */
#include "engine/text/date_formats.h"

#include <gtest/gtest.h>

namespace {

using engine::text::DateKind;
using engine::text::DateParts;
using engine::text::DateTime;

// The optional is dereferenced unchecked, so callers must pass parts that form a real date. The
// fraction counts ten-millionths of a second: half a second is 5'000'000.
DateTime Make(int y, int mo, int d, int h, int mi, int s, std::int64_t frac = 0, DateKind k = DateKind::Unspecified) {
  return *DateTime::FromParts(DateParts{y, mo, d, h, mi, s, frac}, k);
}

TEST(DateFormats, GeneralFormRoundTripsAndDropsFractions) {
  // This fraction is one unit short of the next second, so rounding would print :10; the expected
  // :09 shows that it is cut off.
  const DateTime d = Make(2020, 1, 31, 13, 5, 9, 9'999'999);
  EXPECT_EQ(engine::text::FormatGeneralDate(d), "01/31/2020 13:05:09");
  EXPECT_EQ(engine::text::ParseGeneralDate("01/31/2020 13:05:09"), Make(2020, 1, 31, 13, 5, 9));
}

TEST(DateFormats, GeneralParseIsStrict) {
  // Fields need their full width, and the values must exist too: month 13, February 30, hour 24
  // and year 0 all fail, as do a leading space and a trailing zone letter.
  for (const char* bad : {"", "1/31/2020 13:05:09", "01/31/2020 13:05", "01/31/2020T13:05:09", "13/01/2020 00:00:00",
                          "02/30/2020 00:00:00", "01/31/2020 24:00:00", " 01/31/2020 13:05:09", "01/31/2020 13:05:09Z",
                          "01/31/0000 00:00:00"})
    EXPECT_FALSE(engine::text::ParseGeneralDate(bad).has_value()) << bad;
  // 2024 is a leap year, so February 29 is accepted.
  EXPECT_TRUE(engine::text::ParseGeneralDate("02/29/2024 23:59:59").has_value());
}

TEST(DateFormats, SortableFormOfTheZeroDate) {
  // A default DateTime is the first day of year 1, not the 1970 epoch of system time.
  EXPECT_EQ(engine::text::FormatSortableDate(DateTime{}), "0001-01-01T00:00:00");
  EXPECT_EQ(engine::text::FormatSortableDate(Make(2024, 3, 2, 14, 5, 9, 1234)), "2024-03-02T14:05:09");
}

TEST(DateFormats, Iso8601Table) {
  struct Row {
    const char* text;
    // The offset is subtracted to reach UTC: 18:05:09+05:00 gives 13:05:09, 01:00 at -0230 gives
    // 03:30, and 02:00 on January 1 at +05 gives 21:00 on December 31 of the year before. Digits
    // past the seventh are cut, so .123456789 becomes 1'234'567.
    DateTime want;
  } rows[] = {
      {"2020-01-31T13:05:09Z", Make(2020, 1, 31, 13, 5, 9, 0, DateKind::Utc)},
      {"2020-01-31T13:05:09", Make(2020, 1, 31, 13, 5, 9)},
      {"2020-01-31T13:05:09.5", Make(2020, 1, 31, 13, 5, 9, 5'000'000)},
      {"2020-01-31T13:05:09.123456789Z", Make(2020, 1, 31, 13, 5, 9, 1'234'567, DateKind::Utc)},
      {"2020-01-31T18:05:09+05:00", Make(2020, 1, 31, 13, 5, 9, 0, DateKind::Utc)},
      {"2020-01-31T01:00:00-0230", Make(2020, 1, 31, 3, 30, 0, 0, DateKind::Utc)},
      {"2020-01-01T02:00:00+05", Make(2019, 12, 31, 21, 0, 0, 0, DateKind::Utc)},
      {"2020-01-31T13:05", Make(2020, 1, 31, 13, 5, 0)},
      {"2020-01-31", Make(2020, 1, 31, 0, 0, 0)},
  };
  for (const auto& r : rows) {
    const auto got = engine::text::ParseIso8601(r.text);
    ASSERT_TRUE(got.has_value()) << r.text;
    EXPECT_EQ(*got, r.want) << r.text;
  }
}

TEST(DateFormats, Iso8601Rejects) {
  // The entry in year 1 is well formed, but taking one hour off midnight of the first day would
  // fall before the earliest date.
  for (const char* bad : {"", "2020-1-31T13:05:09", "2020-01-31 13:05:09", "2020-01-31T13:05:09.", "2020-01-31T13:05:09X",
                          "2020-02-30T00:00:00", "2020-01-31T13:05:09+5", "2020-01-31T13:05:09Zjunk",
                          "0001-01-01T00:00:00+01:00", "null"})
    EXPECT_FALSE(engine::text::ParseIso8601(bad).has_value()) << bad;
}

TEST(DateFormats, InvariantFormsTable) {
  struct Row {
    const char* text;
    // With slashes and the year last, the month comes first: 1/5/2030 is January 5. On the 12-hour
    // clock 01 PM is hour 13 and 12 AM is hour 0. Spaces around the text are ignored.
    DateTime want;
  } rows[] = {
      {"2030-01-15 13:00:00", Make(2030, 1, 15, 13, 0, 0)},
      {"01/15/2030", Make(2030, 1, 15, 0, 0, 0)},
      {"1/5/2030 9:07", Make(2030, 1, 5, 9, 7, 0)},
      {"01/15/2030 01:05:09 PM", Make(2030, 1, 15, 13, 5, 9)},
      {"1/15/2030 12:00 AM", Make(2030, 1, 15, 0, 0, 0)},
      {"2030/1/15", Make(2030, 1, 15, 0, 0, 0)},
      {" 2030-01-15T13:00:00.25Z ", Make(2030, 1, 15, 13, 0, 0, 2'500'000, DateKind::Utc)},
      {"2030-01-15 18:00:00+05:00", Make(2030, 1, 15, 13, 0, 0, 0, DateKind::Utc)},
  };
  for (const auto& r : rows) {
    const auto got = engine::text::ParseInvariantDate(r.text);
    ASSERT_TRUE(got.has_value()) << r.text;
    EXPECT_EQ(*got, r.want) << r.text;
  }
  // 15/01/2030 fails because 15 is read as the month. An hour without minutes, mixed separators, a
  // two-digit year and a time without a date are refused as well.
  for (const char* bad : {"", "15/01/2030", "2030-13-01", "2030-01-15 25:00", "2030-01-15 13", "2030-01/15", "01/15/30",
                          "2030-01-15 13:00 XM", "2030-01-15junk", "13:00", "31.01.2020"})
    EXPECT_FALSE(engine::text::ParseInvariantDate(bad).has_value()) << bad;
}

TEST(DateFormats, Iso8601WritesZoneAndTrimmedFraction) {
  // The seven digits 5000000 lose their trailing zeros and become .5, and the UTC kind adds the Z.
  // The next line has neither a fraction nor a zone, so both the dot and the Z are left out.
  EXPECT_EQ(engine::text::FormatIso8601(Make(2020, 1, 31, 13, 5, 9, 5'000'000, DateKind::Utc)), "2020-01-31T13:05:09.5Z");
  EXPECT_EQ(engine::text::FormatIso8601(Make(2020, 1, 31, 13, 5, 9)), "2020-01-31T13:05:09");
}

TEST(DateTime, SysTimeConversionKeepsTheInstant) {
  using namespace std::chrono;
  const auto tp = sys_days{year{2024} / 3 / 2} + hours{14} + minutes{5} + seconds{9};
  const auto d = DateTime::FromSysTime(tp, DateKind::Utc);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(*d, Make(2024, 3, 2, 14, 5, 9, 0, DateKind::Utc));
  // The cast brings the result to whole seconds, the unit in which tp was built.
  EXPECT_EQ(time_point_cast<seconds>(d->ToSysTime()), tp);
  // The chrono calendar has a year 0, but this day lies just before the first date DateTime can
  // hold, so the conversion yields nothing.
  EXPECT_FALSE(DateTime::FromSysTime(sys_days{year{0} / 12 / 31}, DateKind::Utc).has_value());
}

}  // namespace
