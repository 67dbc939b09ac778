/*
 * Reads and writes doubles in a culture-free notation and rounds them to whole numbers. The parser
 * checks the grammar itself while copying the number into a plain buffer, then leaves the
 * conversion to std::from_chars. The formatter takes the shortest digits from std::to_chars and
 * places point and exponent itself.
 */
#include "engine/text/invariant_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/text/case_mapping.h"

namespace engine::text {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ParseInvariantDouble(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "+Infinity")) return std::numeric_limits<double>::infinity();
  if (EqualsIgnoreCase(s, "-Infinity")) return -std::numeric_limits<double>::infinity();

  std::string clean;  // the number without group separators, for from_chars
  clean.reserve(s.size());
  size_t pos = 0;
  bool negative = false;
  // The sign stays out of the buffer, as from_chars takes no '+', and is applied at the end, so
  // "-0" gives negative zero.
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  size_t digits = 0;
  long intDigits = 0;  // significant integer digits, for the overflow direction
  for (; pos < s.size(); ++pos) {
    if (IsDigit(s[pos])) {
      if (intDigits > 0 || s[pos] != '0') ++intDigits;
      clean += s[pos];
      ++digits;
    } else if (s[pos] == ',' && digits > 0) {
      // Commas are dropped without checking group sizes: "1,2,3" reads as 123.
      continue;
    } else {
      break;
    }
  }
  if (clean.empty() && pos < s.size() && s[pos] != '.') return std::nullopt;
  if (pos < s.size() && s[pos] == '.') {
    clean += '.';
    for (++pos; pos < s.size() && IsDigit(s[pos]); ++pos, ++digits) clean += s[pos];
  }
  // Refuses a lone sign or point.
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    size_t p = pos + 1;
    bool expNeg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) expNeg = s[p++] == '-';
    if (p >= s.size() || !IsDigit(s[p])) return std::nullopt;
    clean += 'e';
    if (expNeg) clean += '-';
    for (; p < s.size() && IsDigit(s[p]); ++p) {
      clean += s[p];
      // Stops growing below a million, so a very long exponent cannot overflow; the buffer still
      // receives all its digits.
      if (exponent < 100000) exponent = exponent * 10 + (s[p] - '0');
    }
    if (expNeg) exponent = -exponent;
    pos = p;
  }
  if (pos != s.size()) return std::nullopt;

  double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // from_chars leaves value unset here and does not say in which direction it failed. "1e400" has
  // 1 + 400 > 0 and becomes infinity, "1e-400" has 1 - 400 and becomes 0.
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal magnitude.
    bool allZero = true;
    for (char c : clean) {
      // Exponent digits do not make the number nonzero.
      if (c == 'e') break;
      if (c >= '1' && c <= '9') allZero = false;
    }
    value = (!allZero && intDigits + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || end != clean.data() + clean.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string FormatRoundTrip(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Shortest digits in scientific form, then laid out like the platform's general format.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  std::string out;
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  const int exp = std::atoi(std::string(sci.substr(e + 1)).c_str());
  // Comes after the sign was written, so negative zero gives "-0".
  if (digits == "0") return out + "0";
  // 0.0001 is written out, 0.00001 becomes "1E-05"; at the other end 1e15 is the first with an
  // exponent.
  if (exp >= 15 || exp < -4) {
    out += digits[0];
    if (digits.size() > 1) out += '.' + digits.substr(1);
    out += exp < 0 ? "E-" : "E+";
    const int a = exp < 0 ? -exp : exp;
    if (a < 10) out += '0';
    out += std::to_string(a);
  } else if (exp < 0) {
    // 0.0015 has digits "15" and exponent -3, so two zeros go in between.
    out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  } else {
    const auto intLen = static_cast<size_t>(exp + 1);
    // 1200 has digits "12" and four integer places, so two zeros are appended; 1234.5 has five
    // digits and is cut after the fourth.
    if (digits.size() <= intLen) {
      out += digits + std::string(intLen - digits.size(), '0');
    } else {
      out += digits.substr(0, intLen) + '.' + digits.substr(intLen);
    }
  }
  return out;
}

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double f = std::floor(v);
  const double diff = v - f;
  double r = f;
  // On a tie the floor is kept if even: 2.5 stays at 2, while -2.5 has floor -3, which is odd, and
  // moves to -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  // Restores the sign of a zero result: -0.5 gives -0.
  return std::copysign(r, v);
}

}  // namespace engine::text
