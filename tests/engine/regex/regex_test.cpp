/*
 * Pins down the regex wrapper through tables of patterns and expected results: matching,
 * replacing, pattern errors and hostile input. Matches carry two sets of positions, UTF-8 bytes
 * and UTF-16 units, and the tests keep them apart. Bad patterns fail at construction, whereas a
 * match that gets out of hand ends as a logged non-match.
 */
#include "engine/regex/regex.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::regex::Regex;

TEST(Regex, FirstMatchTable) {
  struct Row {
    const char* pattern;
    const char* input;
    bool success;
    size_t index16;
    size_t length16;
  } rows[] = {
      {"a|ab", "ab", true, 0, 1},                // leftmost-first, not longest
      {"[0-9]{4}", "20150", true, 0, 4},
      {"[0-9]{4}", "x2015", true, 1, 4},         // no implicit anchor
      {"[0-9]{4}", "201", false, 0, 0},
      {"\\w+", "Ёлка", true, 0, 4},              // \w takes Cyrillic
      {"\\w+", "Gʻalaba", true, 0, 7},           // and the Uzbek ʻ (a modifier letter)
      {"\\w+", "😀 ёж", true, 3, 2},             // index counted in UTF-16 units
      {"^\\d+$", "١٢٣", true, 0, 3},            // Unicode digits, as the platform's \d
      {"ё", "Ё", false, 0, 0},                   // case-sensitive by default
      {"x*", "abc", true, 0, 0},
  };
  for (const auto& r : rows) {
    const Regex re(r.pattern);
    const auto m = re.Match(r.input);
    EXPECT_EQ(m.success, r.success) << r.pattern << " on " << r.input;
    EXPECT_EQ(re.IsMatch(r.input), r.success) << r.pattern;
    // Positions are compared for successful matches only, so the zeros in the failing rows carry
    // no meaning.
    if (m.success) {
      EXPECT_EQ(m.index16, r.index16) << r.pattern << " on " << r.input;
      EXPECT_EQ(m.length16, r.length16) << r.pattern << " on " << r.input;
    }
  }
}

TEST(Regex, MatchReportsBytesAndValue) {
  const auto m = Regex("ж+").Match("ёжж!");
  ASSERT_TRUE(m.success);
  // Each of these Cyrillic letters takes two bytes, so one letter before the match gives index 2
  // and two matched letters give length 4.
  EXPECT_EQ(m.index, 2u);
  EXPECT_EQ(m.length, 4u);
  EXPECT_EQ(m.value, "жж");
}

TEST(Regex, ReplaceAllTable) {
  struct Row {
    const char* pattern;
    const char* input;
    const char* replacement;
    const char* out;
  } rows[] = {
      {"\"\\w+\":\"\"", R"({"a":"","b":1,"имя":""})", "", R"({,"b":1,})"},
      {",+", "a,,b,,,c", ",", "a,b,c"},
      {"x*", "aбc", "-", "-a-б-c-"},
      {"a*", "aab", "-", "--b-"},
      {"q", "abc", "-", "abc"},
      {"\\d", "a1b2", "$0", "a$0b$0"},  // replacement is literal
  };
  for (const auto& r : rows) EXPECT_EQ(Regex(r.pattern).Replace(r.input, r.replacement), r.out) << r.pattern;
}

TEST(Regex, InvalidPatternIsAClearError) {
  for (const char* bad : {"(", "[a-", "a{2,1}", "\\", "(?<n>a)(?<n>b)"}) {
    std::string error;
    EXPECT_FALSE(Regex::TryCreate(bad, &error).has_value()) << bad;
    // The message must quote the pattern, so that a bad one can be found from the log.
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  EXPECT_THROW(Regex("(a"), engine::regex::RegexError);
}

TEST(Regex, CatastrophicBacktrackingEndsAsNoMatchWithALoggedError) {
  // Nested repeats can split 40 letters in 2^39 ways, and the final "!" makes every split fail.
  const Regex re("(a+)+$");
  const std::string input = std::string(40, 'a') + "!";
  engine::LogCapture log;
  EXPECT_FALSE(re.IsMatch(input));
  EXPECT_TRUE(log.ContainsSubstring("Regex match failed"));
}

TEST(Regex, IllFormedInputDoesNotBreakMatching) {
  const Regex re("\\w+");
  // The literal is split because a hex escape would otherwise swallow "abc" as further hex digits.
  const auto m = re.Match("\xFF\xFE" "abc\xC0");
  ASSERT_TRUE(m.success);
  EXPECT_EQ(m.value, "abc");
  EXPECT_EQ(re.Replace("a\xFF" "b", "-"), "-\xFF-");
}

}  // namespace
