#include "games/scene/compare_strings/translit.h"

#include <array>

#include "engine/text/case_mapping.h"
#include "engine/text/utf8.h"

namespace games::scene {

namespace {

// Latin for А..Я in alphabet order (Ё between Е and Ж), lower-case forms.
constexpr std::array<std::string_view, 33> kLatin = {
    "a", "b", "v", "g", "d", "e", "yo", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "sch", "", "y", "", "e", "yu", "ya"};

// Row of the table for a Russian letter, or -1; `upper` tells which case it was.
int Row(char32_t c, bool& upper) {
  upper = false;
  if (c == U'Ё') return (upper = true), 6;
  if (c == U'ё') return 6;
  int i = -1;
  if (c >= U'А' && c <= U'Я') {
    upper = true;
    i = static_cast<int>(c - U'А');
  } else if (c >= U'а' && c <= U'я') {
    i = static_cast<int>(c - U'а');
  } else {
    return -1;
  }
  return i < 6 ? i : i + 1;  // Ё sits after Е in the table but outside the block's order
}

}  // namespace

std::string Translit::FixUzbekApostrophe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = engine::text::DecodeNext(text, pos);
    engine::text::AppendUtf8(out, c == U'\u2018' || c == U'`' || c == U'\u02BB' ? U'\'' : c);
  }
  return out;
}

bool Translit::CompareStrings(std::string_view a, std::string_view b) {
  return engine::text::DecodeUtf8(FixUzbekApostrophe(engine::text::ToLower(a))) ==
         engine::text::DecodeUtf8(FixUzbekApostrophe(engine::text::ToLower(b)));
}

std::string Translit::Transliterate(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = engine::text::DecodeNext(text, pos);
    bool upper = false;
    const int row = Row(c, upper);
    if (row < 0) {
      engine::text::AppendUtf8(out, c);
      continue;
    }
    std::string latin(kLatin[static_cast<size_t>(row)]);
    if (upper && !latin.empty()) latin[0] = static_cast<char>(latin[0] - 'a' + 'A');
    out += latin;
  }
  return out;
}

}  // namespace games::scene
