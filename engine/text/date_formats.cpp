/*
 * Writes and reads dates as text. The parsers move one position through the text with small
 * readers that fail on the first mismatch, and gather the fields in a DateParts without judging
 * their ranges. DateTime::FromParts does that, and ApplyZone then turns a trailing zone into a UTC
 * reading. A parse must use up the whole text, or the result is none. The formatters start from
 * DateTime::Parts and never shift the clock.
 */
#include "engine/text/date_formats.h"

#include <fmt/format.h>

namespace engine::text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `n` digits at `pos`.
bool ReadFixed(std::string_view s, size_t& pos, size_t n, int& out) {
  // On failure pos and out stay as they were; ReadShort relies on this to retry with one digit.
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

// One or two digits.
bool ReadShort(std::string_view s, size_t& pos, int& out) {
  // Two digits come first, or "15" would read as 1 and leave the 5 where a separator is due.
  if (ReadFixed(s, pos, 2, out)) return true;
  return ReadFixed(s, pos, 1, out);
}

// ".fff..." after the seconds; digits beyond 100 ns are dropped.
bool ReadFraction(std::string_view s, size_t& pos, std::int64_t& fraction) {
  // No point at all is a success with the fraction left alone; a point without digits fails at the
  // end.
  if (pos >= s.size() || s[pos] != '.') return true;
  ++pos;
  size_t digits = 0;
  // The first digit is worth a tenth of a second: ".5" adds 5 * 1,000,000 ticks. After seven
  // digits scale is 1 and further digits are only stepped over. The sum is added to fraction, so
  // it must start at 0.
  std::int64_t scale = DateTime::kTicksPerSecond;
  for (; pos < s.size() && IsDigit(s[pos]); ++pos, ++digits) {
    if (scale > 1) {
      scale /= 10;
      fraction += (s[pos] - '0') * scale;
    }
  }
  return digits > 0;
}

// The rest of `s` from `pos`: nothing (kept as written), "Z", or an offset "+hh[[:]mm]".
std::optional<DateTime> ApplyZone(std::string_view s, size_t pos, const std::optional<DateTime>& local) {
  // Takes the result of FromParts directly, so a field out of range ends the parse here.
  if (!local) return std::nullopt;
  if (pos == s.size()) return local;
  if (s[pos] == 'Z' && pos + 1 == s.size()) return DateTime{local->ticks, DateKind::Utc};
  if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
  const int sign = s[pos] == '-' ? -1 : 1;
  ++pos;
  int oh = 0, om = 0;
  if (!ReadFixed(s, pos, 2, oh)) return std::nullopt;
  if (pos < s.size()) {
    // A colon commits to minutes: "+05:" is none, while "+05" is accepted.
    if (s[pos] == ':') ++pos;
    if (!ReadFixed(s, pos, 2, om)) return std::nullopt;
  }
  if (pos != s.size() || oh > 14 || om > 59) return std::nullopt;
  // Local clock minus its offset is the UTC reading.
  const std::int64_t offset = sign * (oh * 3600LL + om * 60LL) * DateTime::kTicksPerSecond;
  // 13:00+05:00 becomes 08:00 UTC. A shift past either end of the calendar, such as
  // 0001-01-01T00:00+05:00, gives none.
  auto utc = local->AddTicks(-offset);
  if (!utc) return std::nullopt;
  // AddTicks carries over the old kind, so it has to be set here.
  utc->kind = DateKind::Utc;
  return utc;
}

// Tells whether there was at least one blank, so a caller can demand a separator. Tabs do not
// count.
bool SkipBlanks(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && s[pos] == ' ') ++pos;
  return pos > start;
}

}  // namespace

std::string FormatGeneralDate(const DateTime& d) {
  const DateParts p = d.Parts();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", p.month, p.day, p.year, p.hour, p.minute, p.second);
}

std::optional<DateTime> ParseGeneralDate(std::string_view s) {
  DateParts p;
  size_t pos = 0;
  // The chain stops at the first mismatch, so each reader begins where the one before it ended.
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
  // The time fields keep their DateParts defaults, which are midnight.
  if (pos == s.size()) return DateTime::FromParts(p);
  if (!Expect(s, pos, 'T') || !ReadFixed(s, pos, 2, p.hour) || !Expect(s, pos, ':') || !ReadFixed(s, pos, 2, p.minute))
    return std::nullopt;
  // A fraction is looked for only after seconds, so "14:05.5" is none.
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadFixed(s, pos, 2, p.second) || !ReadFraction(s, pos, p.fraction)) return std::nullopt;
  }
  return ApplyZone(s, pos, DateTime::FromParts(p));
}

std::optional<DateTime> ParseInvariantDate(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  DateParts p;
  size_t pos = 0;
  // Year first ("2030-01-15", "2030/1/15") or month first ("01/15/2030", "1/5/2030").
  if (ReadFixed(s, pos, 4, p.year)) {
    if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) return std::nullopt;
    // The same separator must follow the month: "2030-01/15" is none.
    const char sep = s[pos++];
    if (!ReadShort(s, pos, p.month) || !Expect(s, pos, sep) || !ReadShort(s, pos, p.day)) return std::nullopt;
  } else {
    // The year is still unset here, since the failed read stored nothing. This order accepts only
    // '/'.
    pos = 0;
    if (!ReadShort(s, pos, p.month) || !Expect(s, pos, '/') || !ReadShort(s, pos, p.day) || !Expect(s, pos, '/') ||
        !ReadFixed(s, pos, 4, p.year))
      return std::nullopt;
  }
  if (pos == s.size()) return DateTime::FromParts(p);
  if (!Expect(s, pos, 'T') && !SkipBlanks(s, pos)) return std::nullopt;
  if (!ReadShort(s, pos, p.hour) || !Expect(s, pos, ':') || !ReadFixed(s, pos, 2, p.minute)) return std::nullopt;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadFixed(s, pos, 2, p.second) || !ReadFraction(s, pos, p.fraction)) return std::nullopt;
  }
  // "1:05 PM": a twelve-hour clock.
  size_t mark = pos;
  SkipBlanks(s, mark);
  if (mark + 2 <= s.size() && (s[mark + 1] == 'M' || s[mark + 1] == 'm')) {
    // Setting this bit lowers an ASCII letter.
    const char half = static_cast<char>(s[mark] | 0x20);
    if ((half == 'a' || half == 'p') && p.hour >= 1 && p.hour <= 12) {
      // 12 % 12 is 0, so 12 AM is hour 0 and 12 PM is 12; 1 PM is 13. With an hour outside 1 to 12
      // the mark stays unread and the text fails.
      p.hour = p.hour % 12 + (half == 'p' ? 12 : 0);
      pos = mark + 2;
    }
  }
  return ApplyZone(s, pos, DateTime::FromParts(p));
}

std::string FormatIso8601(const DateTime& d) {
  const DateParts p = d.Parts();
  std::string out = FormatSortableDate(d);
  if (p.fraction != 0) {
    // Padding to seven digits keeps the leading zeros that give the digits their place: 500 ticks
    // is "0000500", trimmed to "00005". The loop stops because the fraction is not zero.
    std::string frac = fmt::format("{:07}", p.fraction);
    while (frac.back() == '0') frac.pop_back();
    out += '.';
    out += frac;
  }
  if (d.kind == DateKind::Utc) out += 'Z';
  return out;
}

}  // namespace engine::text
