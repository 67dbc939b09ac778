/*
 * Turns a number into text by a placeholder pattern. The value first becomes a Decimal, a digit
 * string with a point position, so rounding and layout work on decimal digits instead of binary
 * fractions. Format picks a section of the pattern, counts its placeholders with Analyse, rounds
 * to that many decimals and hands the digits to Render, which walks the section again.
 * SplitSections, Analyse and Render must agree on quotes and backslash escapes, or counts and
 * output drift apart. The percent label at the end uses none of this.
 */
#include "engine/text/custom_number_format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine::text {

namespace {

// A decimal number as digits and the position of the decimal point: value = 0.d1d2... * 10^point.
struct Decimal {
  std::string digits;  // no leading zeros; empty means zero
  // 12.5 is "125" with point 2; 0.05 is "5" with point -1.
  int point = 0;
  bool negative = false;
};

// Prints 14 decimals in scientific form, thus 15 significant digits, and picks the digits out:
// 1234.5 prints as 1.23450000000000e+03, giving "12345" and point 4. NaN and infinity would come
// back as zero, so the caller handles them first.
Decimal FromDouble(double v) {
  Decimal d;
  // Also true for -0.0, so a zero can be marked negative; Format writes no minus when no digits
  // are left.
  d.negative = std::signbit(v);
  if (v == 0 || !std::isfinite(v)) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c != '.') d.digits += c;
  // The exponent counts from behind the first digit, point from in front of it, hence the + 1.
  d.point = std::atoi(std::string(sci.substr(e + 1)).c_str()) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

Decimal FromInt(std::int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Negating as unsigned gives the right magnitude even for the lowest int64, whose positive
  // counterpart does not fit the signed type.
  const std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (mag == 0) return d;
  d.digits = std::to_string(mag);
  // Set before the trailing zeros go: 1200 becomes "12" with point 4.
  d.point = static_cast<int>(d.digits.size());
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void Round(Decimal& d, int decimals) {
  // Number of leading digits that survive. It may be 0: 0.05 to one decimal has keep -1 + 1 = 0,
  // its '5' rounds up and the result is "1" with point 0, which is 0.1.
  const int keep = d.point + decimals;
  // Below zero the value is less than half of the last kept place (0.009 to one decimal), so it
  // rounds to zero.
  if (keep < 0 || d.digits.empty()) {
    d.digits.clear();
    return;
  }
  if (static_cast<size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits[static_cast<size_t>(i)] = '0';
    // All kept digits were 9, so the carry becomes a new first digit: 9.96 to one decimal goes
    // "99", "00", "100" with point 2, trimmed to "1", which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Cuts at each ';' outside quotes and escapes. There is at least one section, even for an empty
// format, so Format can take the first unchecked. The views point into f.
std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

// For "#0.0#" the fields are 1, 2, 1 and 2.
struct Shape {
  int intZeros = 0;     // '0' placeholders before the point, counted from the leftmost '0'
  int intPlaces = 0;    // all placeholders before the point
  int fracZeros = 0;    // placeholders after the point up to the last '0'
  int fracPlaces = 0;
};

Shape Analyse(std::string_view sec) {
  Shape s;
  bool afterPoint = false;
  bool seenZero = false;
  char quote = 0;
  for (size_t i = 0; i < sec.size(); ++i) {
    const char c = sec[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++s.fracPlaces;
        if (c == '0') s.fracZeros = s.fracPlaces;
      } else {
        ++s.intPlaces;
        if (c == '0') seenZero = true;
        // Once a '0' was seen, a later '#' counts as well, so "0##" writes 5 as "005".
        if (seenZero) ++s.intZeros;
      }
    }
  }
  return s;
}

// Expects d already rounded to shape.fracPlaces, and shape taken from this same sec: digits past
// the last fraction placeholder are cut off here, not rounded.
std::string Render(const Decimal& d, std::string_view sec, const Shape& shape, bool minus) {
  // Integer digits (at least intZeros of them) and the fraction digits kept.
  std::string intDigits;
  // Restores trimmed zeros ("12" with point 4 gives "1200"). With point at or below 0 nothing is
  // added, so "#.0" writes 0.5 as ".5".
  for (int i = 0; i < d.point; ++i)
    intDigits += static_cast<size_t>(i) < d.digits.size() ? d.digits[static_cast<size_t>(i)] : '0';
  if (static_cast<int>(intDigits.size()) < shape.intZeros)
    intDigits.insert(0, static_cast<size_t>(shape.intZeros) - intDigits.size(), '0');
  std::string frac;
  for (int i = 0; i < shape.fracPlaces; ++i) {
    // Negative for zeros between the point and the first digit: 0.05 has index -1, a '0', then
    // index 0, the '5'.
    const int idx = d.point + i;
    frac += (idx >= 0 && static_cast<size_t>(idx) < d.digits.size()) ? d.digits[static_cast<size_t>(idx)] : '0';
  }
  while (static_cast<int>(frac.size()) > shape.fracZeros && !frac.empty() && frac.back() == '0') frac.pop_back();

  std::string out;
  if (minus) out += '-';
  bool afterPoint = false;
  int intSeen = 0;
  size_t fracNext = 0;
  char quote = 0;
  for (size_t i = 0; i < sec.size(); ++i) {
    const char c = sec[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        out += c;
      }
      continue;
    }
    if (c == '\\') {
      if (i + 1 < sec.size()) out += sec[++i];
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '.') {
      afterPoint = true;
      if (!frac.empty()) out += '.';
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        if (fracNext < frac.size()) out += frac[fracNext++];
      } else {
        // The first integer placeholder takes every surplus leading digit.
        ++intSeen;
        // Integer placeholders align to the right. For 1234 in "00" the first has 1 remaining and
        // writes "123", the second writes "4". For 7 in "###" the first two write nothing.
        const int remaining = shape.intPlaces - intSeen;
        const auto have = static_cast<int>(intDigits.size());
        if (intSeen == 1 && have > remaining + 1) {
          out += intDigits.substr(0, static_cast<size_t>(have - remaining));
        } else if (have > remaining) {
          out += intDigits[static_cast<size_t>(have - remaining - 1)];
        }
      }
    } else {
      out += c;
    }
  }
  return out;
}

std::string Format(Decimal d, std::string_view format) {
  const auto sections = SplitSections(format);
  std::string_view sec = sections[0];
  bool explicitNegative = false;
  // An empty negative section falls back to the first one, with a minus sign.
  if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
    sec = sections[1];
    explicitNegative = true;
  }
  Shape shape = Analyse(sec);
  Decimal rounded = d;
  // Rounding precedes the zero test because the test looks at the rounded value: 0.3 in
  // "0;(0);nil" has no digits left and writes "nil".
  Round(rounded, shape.fracPlaces);
  if (rounded.digits.empty() && sections.size() >= 3 && !sections[2].empty()) {
    sec = sections[2];
    shape = Analyse(sec);
    // Starts again from the unrounded value, as the zero section may keep a different number of
    // decimals.
    rounded = d;
    Round(rounded, shape.fracPlaces);
    explicitNegative = true;  // the zero section carries no sign
  }
  // -0.3 in "0" rounds to zero and is written "0", not "-0".
  const bool minus = d.negative && !explicitNegative && !rounded.digits.empty();
  return Render(rounded, sec, shape, minus);
}

}  // namespace

std::string FormatCustomNumber(double value, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Format(FromDouble(value), format);
}

// Never passes through double, so integers longer than 15 digits keep every digit.
std::string FormatCustomNumber(std::int64_t value, std::string_view format) { return Format(FromInt(value), format); }

std::string FormatPercentTruncated(double progress) {
  const double p = std::trunc(progress * 100.0);
  long long n = 0;
  // NaN fails both comparisons below and would reach the cast, which is undefined for it; the
  // limits are likewise applied before casting.
  if (std::isnan(p)) {
    n = 0;
  } else if (p >= static_cast<double>(INT_MAX)) {
    n = INT_MAX;
  } else if (p <= static_cast<double>(INT_MIN)) {
    n = INT_MIN;
  } else {
    n = static_cast<long long>(p);
  }
  return std::to_string(n) + "%";
}

}  // namespace engine::text
