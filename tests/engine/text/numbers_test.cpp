/*
 * Checks parsing of culture-independent doubles and several ways of writing numbers as text. The
 * round-trip table sends its finite results back through the parser, so both sides must agree on
 * the format. The functions treat leftover digits differently: RoundHalfEven sends ties to the
 * even neighbour, custom formats send them away from zero, and the percent form cuts them off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/custom_number_format.h"
#include "engine/text/invariant_number.h"

namespace {

using engine::text::ParseInvariantDouble;

TEST(InvariantDouble, ParsesLikeTheFloatStyleWithThousands) {
  struct Row {
    // Commas in the whole part are skipped wherever they follow a digit, with no check of group
    // size: "1,,0" is 10 and "1,5," is 15. Values too large become infinity and values too small
    // become 0; neither is rejected.
    const char* text;
    double want;
  } rows[] = {
      {"1.10", 1.1},     {"1.9", 1.9},       {" 2 ", 2},          {"\t-1.5\n", -1.5}, {"+3", 3},
      {"1,000.25", 1000.25}, {"1,,0", 10}, {"1,5,", 15},   {"1,.5", 1.5},       {".5", 0.5},        {"5.", 5},
      {"1e3", 1000},     {"1.5E-2", 0.015},  {"-2e+2", -200},     {"0", 0},           {"1e400", INFINITY},
      {"-1e400", -INFINITY}, {"1e-400", 0},  {"0.1", 0.1},
  };
  for (const auto& r : rows) {
    const auto got = ParseInvariantDouble(r.text);
    ASSERT_TRUE(got.has_value()) << r.text;
    EXPECT_EQ(*got, r.want) << r.text;
  }
  // NaN compares unequal even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(*ParseInvariantDouble("NaN")));
  EXPECT_EQ(*ParseInvariantDouble("-Infinity"), -INFINITY);
}

TEST(InvariantDouble, RejectsWhatThePlatformRejects) {
  // A comma before the first digit or after the decimal point is refused, and so are an exponent
  // without digits and digits outside ASCII.
  for (const char* bad : {"", " ", "1.2.3", ",5", "1e", "1e+", "--1", "1-", "0x10", "1 000", "١", "1.5f", ".", "1.5,0"})
    EXPECT_FALSE(ParseInvariantDouble(bad).has_value()) << bad;
}

TEST(RoundTrip, FormatsShortestAndReadsBack) {
  struct Row {
    double v;
    // The exponent form starts at 1E+15 on the large side, while a 15-digit number is still
    // written out. On the small side 0.0001 is plain and 1.5E-05 is not. Exponents have at least
    // two digits.
    const char* text;
  } rows[] = {
      {0.1, "0.1"},        {1.0 / 3, "0.3333333333333333"}, {100, "100"}, {1e15, "1E+15"},
      {123456789012345, "123456789012345"}, {1.5e-5, "1.5E-05"}, {0.0001, "0.0001"}, {-0.0, "-0"},
      {1.7976931348623157e308, "1.7976931348623157E+308"}, {NAN, "NaN"}, {-INFINITY, "-Infinity"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(engine::text::FormatRoundTrip(r.v), r.text);
    if (std::isfinite(r.v)) {
      EXPECT_EQ(*ParseInvariantDouble(r.text), r.v) << r.text;
    }
  }
}

TEST(RoundHalfEven, Table) {
  const double rows[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {44.5, 44}, {45.5, 46}, {-2.5, -2}, {2.4999, 2}, {2.51, 3}, {89.6, 90}};
  for (const auto& r : rows) EXPECT_EQ(engine::text::RoundHalfEven(r[0]), r[1]) << r[0];
  // The result is negative zero, which == cannot tell from zero, so the sign bit is checked.
  EXPECT_TRUE(std::signbit(engine::text::RoundHalfEven(-0.4)));
}

TEST(CustomNumberFormat, Table) {
  struct Row {
    double v;
    const char* format;
    // Rounding works on the decimal digits: 1.45 is stored slightly below its written value, yet
    // gives 1.5. Semicolons separate the patterns for positive, negative and zero, so -3 with
    // "0;(0)" gives (3) without a minus sign. A quoted or backslashed character is literal: the
    // pattern \00 prints a 0 and then the digit, turning 7 into 07.
    const char* text;
  } rows[] = {
      {16.66, "0.0", "16.7"},   {0.25, "0.0", "0.3"},    {1.45, "0.0", "1.5"},  {-1.25, "0.0", "-1.3"},
      {59.7, "0.", "60"},       {3, "0.0", "3.0"},       {0.04, "0.0", "0.0"},  {5, "00", "05"},
      {125, "00", "125"},       {0, "00:; ; ", " "},     {1, "00:; ; ", "01:"}, {0, "#", ""},
      {1.5, "#.##", "1.5"},     {-3, "0;(0)", "(3)"},    {7, "'#'0", "#7"},     {7, "\\00", "07"},
      {99.96, "0.0", "100.0"},
  };
  for (const auto& r : rows) EXPECT_EQ(engine::text::FormatCustomNumber(r.v, r.format), r.text) << r.v << " " << r.format;
}

TEST(CustomNumberFormat, IntegersKeepEveryDigit) {
  // This is 2^53 + 1, which a double cannot hold, so going through double would change the last
  // digit.
  EXPECT_EQ(engine::text::FormatCustomNumber(std::int64_t{9007199254740993}, "0"), "9007199254740993");
  EXPECT_EQ(engine::text::FormatCustomNumber(std::int64_t{3}, "00"), "03");
  // The smallest int64 has no positive counterpart in its own type, so simply negating it before
  // printing would overflow.
  EXPECT_EQ(engine::text::FormatCustomNumber(std::numeric_limits<std::int64_t>::min(), "0"), "-9223372036854775808");
}

TEST(PercentTruncated, Table) {
  struct Row {
    double p;
    // 0.999 stays at 99%, so 100% appears only once the value really reaches 1. NaN gives 0%, and
    // a huge value is held at the largest 32-bit int.
    const char* text;
  } rows[] = {{0.459, "45%"}, {0.999, "99%"}, {1, "100%"}, {0, "0%"}, {NAN, "0%"}, {1e300, "2147483647%"}};
  for (const auto& r : rows) EXPECT_EQ(engine::text::FormatPercentTruncated(r.p), r.text) << r.p;
}

}  // namespace
