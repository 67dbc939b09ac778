#include "engine/nrbf/valid_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::nrbf {
namespace {

bool Valid(const std::string& s) { return ValidUtf8(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

TEST(NrbfValidUtf8, OneBadByteAnywhereInAnyLengthIsFound) {
  // The all-ASCII check reads eight bytes a step with the last step overlapping: a bad byte in
  // any place of any length must still be seen.
  for (size_t len = 0; len <= 40; ++len) {
    const std::string ascii(len, 'q');
    EXPECT_TRUE(Valid(ascii)) << len;
    for (size_t at = 0; at < len; ++at) {
      for (const char bad : {'\x80', '\xC0', '\xFF'}) {
        std::string s = ascii;
        s[at] = bad;
        EXPECT_FALSE(Valid(s)) << len << " at " << at;
      }
    }
  }
}

TEST(NrbfValidUtf8, WellFormedAndMalformedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"\xD1\x91", true},                      // ё
      {"quest_\xD1\x91_done", true},           // ё among ASCII, past eight bytes
      {"\xE2\x82\xAC", true},                  // €
      {"\xF0\x9F\x98\x80 smile", true},        // U+1F600
      {"\xC0\x80", false},                     // overlong NUL
      {"abcdefgh\xE0\x80\xAF", false},         // overlong '/'
      {"\xED\xA0\x80", false},                 // a surrogate
      {"\xF4\x90\x80\x80", false},             // past U+10FFFF
      {"twelve bytes\xD1", false},             // cut at the end
      {"\xD1quest_long_tail", false},          // no continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(Valid(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace engine::nrbf
