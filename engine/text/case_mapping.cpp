/*
 * Changes and compares the case of UTF-8 text. Pure ASCII input is handled byte by byte without
 * ICU; other text is decoded to UTF-16, passed to ICU and, for the mappings, encoded back to
 * UTF-8. The mappings use the root locale, so results do not depend on the user's language.
 */
#include "engine/text/case_mapping.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>


#include "engine/text/utf8.h"

namespace engine::text {

namespace {

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Code points from 0x10000 up become a surrogate pair. For U+1F600 the remainder is 0xF600: its
// upper bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00. The loop relies on
// DecodeNext() to advance pos.
std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  for (size_t pos = 0; pos < s.size();) {
    char32_t cp = DecodeNext(s, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string FromUtf16(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Joins a high surrogate with the low one after it, so 0xD83D 0xDE00 gives 0x1F600 again, and
    // skips the second unit. An unpaired surrogate goes to AppendUtf8() as it is.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

using MapFn = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string Map(std::string_view s, MapFn fn) {
  const std::u16string src = ToUtf16(s);
  // Full mappings may grow the text (ß -> SS); retry once with the size ICU asks for.
  std::u16string dst(src.size() + 8, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  // The empty locale name selects ICU's root locale, whereas a null pointer would select the
  // process default, where Turkish would map i to a dotted capital.
  int32_t n = fn(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
                 reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "", &err);
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    // ICU functions return at once when handed a failed code, so reset it before the retry. Ten ß
    // show the case: the buffer has 18 units, the result needs 20, and n comes back as 20.
    err = U_ZERO_ERROR;
    dst.assign(static_cast<size_t>(n), u'\0');
    n = fn(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
           reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "", &err);
  }
  // A result that fills the buffer exactly, as on the retry, yields a warning about the missing
  // terminator, which U_FAILURE does not count. On a real failure the text comes back with its
  // case unchanged.
  if (U_FAILURE(err)) return SanitizeUtf8(s);
  dst.resize(static_cast<size_t>(n));
  return FromUtf16(dst);
}

int32_t Upper(UChar* d, int32_t dc, const UChar* s, int32_t sc, const char* loc, UErrorCode* e) {
  return u_strToUpper(d, dc, s, sc, loc, e);
}
int32_t Lower(UChar* d, int32_t dc, const UChar* s, int32_t sc, const char* loc, UErrorCode* e) {
  return u_strToLower(d, dc, s, sc, loc, e);
}

}  // namespace

std::string ToUpper(std::string_view s) {
  if (IsAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }
  return Map(s, Upper);
}

std::string ToLower(std::string_view s) {
  if (IsAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  return Map(s, Lower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    // Different lengths settle the matter only for ASCII, where folding keeps the length.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      auto lo = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lo(a[i]) != lo(b[i])) return false;
    }
    return true;
  }
  // Case folding may change the length, so there is no size check here: "ß" folds to "ss" and
  // equals "SS".
  const std::u16string ua = ToUtf16(a);
  const std::u16string ub = ToUtf16(b);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t r = u_strCaseCompare(reinterpret_cast<const UChar*>(ua.data()), static_cast<int32_t>(ua.size()),
                                     reinterpret_cast<const UChar*>(ub.data()), static_cast<int32_t>(ub.size()),
                                     U_FOLD_CASE_DEFAULT, &err);
  // An ICU error counts as not equal.
  return U_SUCCESS(err) && r == 0;
}

}  // namespace engine::text
