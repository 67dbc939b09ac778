#include "engine/text/date_formats.h"

#include <fmt/format.h>

namespace engine::text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `n` digits at `pos`.
bool ReadFixed(std::string_view s, size_t& pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!IsDigit(s[pos + i])) return false;
    v = v * 10 + (s[pos + i] - '0');
  }
  pos += n;
  out = v;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string FormatGeneralDate(const DateTime& d) {
  const DateParts p = d.Parts();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", p.month, p.day, p.year, p.hour, p.minute, p.second);
}

std::optional<DateTime> ParseGeneralDate(std::string_view s) {
  DateParts p;
  size_t pos = 0;
  if (!ReadFixed(s, pos, 2, p.month) || !Expect(s, pos, '/') || !ReadFixed(s, pos, 2, p.day) || !Expect(s, pos, '/') ||
      !ReadFixed(s, pos, 4, p.year) || !Expect(s, pos, ' ') || !ReadFixed(s, pos, 2, p.hour) || !Expect(s, pos, ':') ||
      !ReadFixed(s, pos, 2, p.minute) || !Expect(s, pos, ':') || !ReadFixed(s, pos, 2, p.second) || pos != s.size())
    return std::nullopt;
  return DateTime::FromParts(p);
}

std::string FormatSortableDate(const DateTime& d) {
  const DateParts p = d.Parts();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::optional<DateTime> ParseIso8601(std::string_view s) {
  DateParts p;
  size_t pos = 0;
  if (!ReadFixed(s, pos, 4, p.year) || !Expect(s, pos, '-') || !ReadFixed(s, pos, 2, p.month) || !Expect(s, pos, '-') ||
      !ReadFixed(s, pos, 2, p.day))
    return std::nullopt;
  if (pos == s.size()) return DateTime::FromParts(p);
  if (!Expect(s, pos, 'T') || !ReadFixed(s, pos, 2, p.hour) || !Expect(s, pos, ':') || !ReadFixed(s, pos, 2, p.minute))
    return std::nullopt;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadFixed(s, pos, 2, p.second)) return std::nullopt;
    if (pos < s.size() && s[pos] == '.') {
      ++pos;
      size_t digits = 0;
      std::int64_t scale = DateTime::kTicksPerSecond;
      for (; pos < s.size() && IsDigit(s[pos]); ++pos, ++digits) {
        if (scale > 1) {
          scale /= 10;
          p.fraction += (s[pos] - '0') * scale;
        }
      }
      if (digits == 0) return std::nullopt;
    }
  }
  auto local = DateTime::FromParts(p);
  if (!local) return std::nullopt;
  if (pos == s.size()) return local;
  if (s[pos] == 'Z' && pos + 1 == s.size()) return DateTime{local->ticks, DateKind::Utc};
  if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
  const int sign = s[pos] == '-' ? -1 : 1;
  ++pos;
  int oh = 0, om = 0;
  if (!ReadFixed(s, pos, 2, oh)) return std::nullopt;
  if (pos < s.size()) {
    if (s[pos] == ':') ++pos;
    if (!ReadFixed(s, pos, 2, om)) return std::nullopt;
  }
  if (pos != s.size() || oh > 14 || om > 59) return std::nullopt;
  // Local clock minus its offset is the UTC reading.
  const std::int64_t offset = sign * (oh * 3600LL + om * 60LL) * DateTime::kTicksPerSecond;
  auto utc = local->AddTicks(-offset);
  if (!utc) return std::nullopt;
  utc->kind = DateKind::Utc;
  return utc;
}

std::string FormatIso8601(const DateTime& d) {
  const DateParts p = d.Parts();
  std::string out = FormatSortableDate(d);
  if (p.fraction != 0) {
    std::string frac = fmt::format("{:07}", p.fraction);
    while (frac.back() == '0') frac.pop_back();
    out += '.';
    out += frac;
  }
  if (d.kind == DateKind::Utc) out += 'Z';
  return out;
}

}  // namespace engine::text
