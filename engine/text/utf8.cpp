/*
 * Converts between UTF-8 bytes and code points, and checks, cleans and measures UTF-8 text. The
 * functions that read bytes loop over DecodeNext, which moves the caller's position forward by at
 * least one byte per call, so those loops end on malformed input too. AppendUtf8 is its
 * counterpart for writing; cleaning text is simply one feeding the other. No state is kept between
 * calls.
 */
#include "engine/text/utf8.h"

namespace engine::text {

namespace {
bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Requires pos < s.size(): the first byte is read without a check.
char32_t DecodeNext(std::string_view s, size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  size_t need = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // C0 and C1 could only start overlong forms and F5 and up would pass U+10FFFF, so with stray
  // continuation bytes they fall through to the one-byte replacement. Example: E2 82 AC starts
  // with cp = 2, becomes 0x82, then 0x20AC.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  // Maximal-subpart rule: a truncated sequence is replaced once and decoding resumes at the
  // first byte that does not continue it.
  size_t i = pos + 1;
  for (size_t k = 0; k < need; ++k, ++i) {
    if (i >= s.size() || !IsCont(static_cast<unsigned char>(s[i]))) {
      pos = i;
      return kReplacementChar;
    }
    const char32_t next = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    // Reject overlong forms, surrogates and values above U+10FFFF as early as the second byte.
    if (k == 0) {
      // After two bytes the value still lacks 6 or 12 low bits, so the limits are shifted to
      // match: ED A0 gives 0x360, which is 0xD800 >> 6.
      const bool bad = (need == 2 && ((b0 == 0xE0 && next < (0x800 >> 6)) || (b0 == 0xED && next >= (0xD800 >> 6)))) ||
                       (need == 3 && ((b0 == 0xF0 && next < (0x10000 >> 12)) || (b0 == 0xF4 && next >= (0x110000 >> 12))));
      if (bad) {
        // The second byte is left unread and decoded by itself next, so ED A0 80 yields three
        // replacements.
        pos = i;
        return kReplacementChar;
      }
    }
    cp = next;
  }
  pos = i;
  return cp < min ? kReplacementChar : cp;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so this is an upper bound.
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) out.push_back(DecodeNext(s, pos));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) AppendUtf8(out, DecodeNext(s, pos));
  return out;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    const char32_t cp = DecodeNext(s, pos);
    // A genuine U+FFFD is three bytes; a replaced sequence is shorter or differs.
    if (cp == kReplacementChar && s.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

size_t Utf16Length(std::string_view s) {
  size_t n = 0;
  // Code points from 0x10000 up need a surrogate pair. A truncated E2 82 is replaced once and
  // counts 1.
  for (size_t pos = 0; pos < s.size();) n += DecodeNext(s, pos) >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace engine::text
