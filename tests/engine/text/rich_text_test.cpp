/*
 * Checks how text with inline tags is split into runs that each carry one style, and what remains
 * when the tags are stripped. Tests of whole runs compare text and style, with sizes in percent
 * worked out from the base size given to the parser. Markup that is not understood has to stay
 * visible as letters. Colour values are also tested by themselves.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::text::ParseRichColor;
using engine::text::ParseRichText;
using engine::text::RichRun;
using engine::text::RichStyle;
using engine::text::StripRichText;

// Sets the flag along with the value, since a style is compared as a whole. The channels run from
// red in the top byte down to alpha in the lowest.
RichStyle Colored(uint32_t rgba) {
  RichStyle s;
  s.hasColor = true;
  s.rgba = rgba;
  return s;
}

TEST(RichText, ContentTagsBecomeStyledRuns) {
  // The calculator's score caption: a coloured, larger number in plain words.
  const auto runs = ParseRichText("Очки: <color=#ceff1d><size=50>12</size></color> из 20", 30);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Очки: ");
  EXPECT_EQ(runs[0].style, RichStyle{});
  EXPECT_EQ(runs[1].text, "12");
  RichStyle big = Colored(0xCEFF1DFF);
  // The size tag sits inside the colour tag, so this run has both. A plain number replaces the
  // base size of 30 outright.
  big.size = 50;
  EXPECT_EQ(runs[1].style, big);
  EXPECT_EQ(runs[2].text, " из 20");
  EXPECT_EQ(runs[2].style, RichStyle{});
}

TEST(RichText, BoldItalicNestAndCloseInAnyOrder) {
  // The bold tag closes while the italic one opened after it is still open. Only bold ends there,
  // so "c" stays italic.
  const auto runs = ParseRichText("<b>a<i>b</b>c</i>d");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[0].style.bold && !runs[0].style.italic);
  EXPECT_TRUE(runs[1].style.bold && runs[1].style.italic);
  EXPECT_TRUE(!runs[2].style.bold && runs[2].style.italic);
  EXPECT_EQ(runs[3].style, RichStyle{});
}

TEST(RichText, InnerColourAndSizeWinUntilClosed) {
  // Closing the inner colour brings back the outer one, so the third run is red again. The size is
  // a share of the base: 200% of 20 is 40.
  const auto runs = ParseRichText("<color=red>r<color=#00f>b</color>r</color><size=200%>x</size>", 20);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].style.rgba, 0xFF0000FFu);
  EXPECT_EQ(runs[1].style.rgba, 0x0000FFFFu);
  EXPECT_EQ(runs[2].style.rgba, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(runs[3].style.size, 40);
}

TEST(RichText, WhatIsNotMarkupStaysLetters) {
  struct Case {
    const char* in;
    const char* shown;
  };
  // An unknown tag or a bad value leaves the tag in the text, while a stray closing tag of a known
  // kind disappears. In "a<<b>b" the first bracket is a letter and the second opens a tag. Tag
  // names ignore case, and values may be quoted.
  const Case cases[] = {
      {"2 < 3 and 5 > 4", "2 < 3 and 5 > 4"},
      {"<u>under</u>", "<u>under</u>"},
      {"<color=#zzz>x</color>", "<color=#zzz>x"},  // a bad colour is text; the stray close is dropped
      {"<size=big>x", "<size=big>x"},
      {"<b=1>x", "<b=1>x"},
      {"<b", "<b"},
      {"a<<b>b", "a<b"},
      {"<b>open to the end", "open to the end"},
      {"</i>stray", "stray"},
      {"<COLOR=\"#ceff1d\">q</COLOR>", "q"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

TEST(RichText, ColourForms) {
  struct Case {
    const char* value;
    bool ok;
    uint32_t rgba;
  };
  // Short forms double each digit, so #f008 means FF 00 00 88. Without alpha digits the colour is
  // opaque, and names ignore case.
  const Case cases[] = {
      {"#ceff1d", true, 0xCEFF1DFF}, {"#CEFF1D80", true, 0xCEFF1D80}, {"#f00", true, 0xFF0000FF},
      {"#f008", true, 0xFF000088},   {"white", true, 0xFFFFFFFF},     {"Orange", true, 0xFFA500FF},
      {"#ceff1", false, 0},          {"#", false, 0},                 {"chartreuse?", false, 0},
  };
  for (const Case& c : cases) {
    uint32_t rgba = 0;
    EXPECT_EQ(ParseRichColor(c.value, rgba), c.ok) << c.value;
    // The output is checked only on success, so callers should not count on its value after a
    // failure.
    if (c.ok) EXPECT_EQ(rgba, c.rgba) << c.value;
  }
}

TEST(RichText, UntaggedTextIsOneUnstyledRun) {
  const auto runs = ParseRichText("Привет, мир");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(engine::text::HasRichStyle(runs));
  // Empty input gives no runs at all, so callers cannot take a first run for granted.
  EXPECT_TRUE(ParseRichText("").empty());
}

}  // namespace
