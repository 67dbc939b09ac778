#pragma once
// How the word games judge a typed or assembled answer, and a Cyrillic-to-Latin transliteration.
// Everything works on code points, so Cyrillic (Ё/ё) and Uzbek Latin marks are single letters.
#include <string>
#include <string_view>

namespace games::scene {

class Translit {
 public:
  // The same answer: both lower-cased language-neutrally, apostrophe forms folded, then compared
  // code point by code point. Nothing is trimmed: "kit " is not "kit".
  static bool CompareStrings(std::string_view a, std::string_view b);
  // U+2018, U+0060 and U+02BB become the ASCII apostrophe; U+2019 and U+02BC are kept.
  static std::string FixUzbekApostrophe(std::string_view text);
  // Russian letters by the 33-row table (Щ -> Sch, Ъ and Ь dropped); anything else unchanged.
  static std::string Transliterate(std::string_view text);
};

}  // namespace games::scene
