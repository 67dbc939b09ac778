/*
 * Checks conversion between UTF-8 and code points, the repair of ill-formed bytes and the length
 * in UTF-16 units. Bad input never fails a call here: it turns into the replacement character
 * U+FFFD, and the tests fix how many of them each kind of damage yields.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::text::DecodeUtf8;
using engine::text::EncodeUtf8;
using engine::text::SanitizeUtf8;
using engine::text::Utf16Length;

TEST(Utf8, RoundTripsEveryEncodingLength) {
  // The characters cover lengths from one byte for "a", through two for Ё and three for €, to four
  // for the emoji.
  const std::u32string cps = U"aЁёoʻ€😀";
  const std::string bytes = EncodeUtf8(cps);
  EXPECT_EQ(bytes, "a\xD0\x81\xD1\x91o\xCA\xBB\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8(bytes), cps);
}

struct BadCase {
  const char* name;
  std::string in;
  std::string out;
};

TEST(Utf8, IllFormedBytesBecomeReplacementChars) {
  const std::string R = "\xEF\xBF\xBD";
  // A sequence that began correctly but was cut short gives one replacement, as E2 82 does. Where
  // the second byte is already impossible after the lead, each byte is replaced separately: E0 80
  // AF gives three.
  const BadCase cases[] = {
      {"lone continuation", "a\x80z", "a" + R + "z"},
      {"truncated 3-byte at end", "a\xE2\x82", "a" + R},
      {"truncated then ascii", "\xE2\x82z", R + "z"},
      {"overlong slash", "\xC0\xAF", R + R},
      {"overlong 3-byte", "\xE0\x80\xAF", R + R + R},
      {"surrogate", "\xED\xA0\x80", R + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"invalid lead", "\xFF", R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.name;
    EXPECT_FALSE(engine::text::IsValidUtf8(c.in)) << c.name;
  }
  // U+FFFD in the input is itself valid, so finding one in sanitized text does not prove that the
  // source was damaged.
  EXPECT_TRUE(engine::text::IsValidUtf8("ok \xEF\xBF\xBD ё"));
}

TEST(Utf8, EncoderReplacesValuesThatAreNoCodePoints) {
  // D800 is half of a surrogate pair and 110000 lies just past the last code point 10FFFF, so
  // neither has a UTF-8 form.
  EXPECT_EQ(EncodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, Utf16LengthCountsSurrogatePairsAsTwo) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("Ёж"), 2u);
  EXPECT_EQ(Utf16Length("a😀"), 3u);
  // The two bytes of the cut-off sequence count as one unit, matching the single replacement
  // character they would become.
  EXPECT_EQ(Utf16Length("\xE2\x82"), 1u);
}

}  // namespace
