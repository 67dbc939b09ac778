/*
 * Checks case mapping and caseless comparison of UTF-8 text on Russian, Uzbek, German and plain
 * ASCII samples. Simple pairs are mapped in both directions, and mappings that cannot be reversed
 * are tested on their own.
 */
#include "engine/text/case_mapping.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
  const char* lower;
  const char* upper;
};

TEST(CaseMapping, MapsTheAppLanguagesBothWays) {
  const CaseRow rows[] = {
      {"ёлка и ёж", "ЁЛКА И ЁЖ"},
      {"oʻzbekiston gʻalaba", "OʻZBEKISTON GʻALABA"},
      {"o‘qituvchi", "O‘QITUVCHI"},
      {"player 1", "PLAYER 1"},
      {"игрок", "ИГРОК"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(engine::text::ToUpper(r.lower), r.upper) << r.lower;
    EXPECT_EQ(engine::text::ToLower(r.upper), r.lower) << r.upper;
  }
  // Kept out of the table because it works one way only: "STRASSE" in lower case is "strasse",
  // with no way back to ß.
  EXPECT_EQ(engine::text::ToUpper("straße"), "STRASSE");
}

TEST(CaseMapping, EqualsIgnoreCaseTable) {
  struct Row {
    const char* a;
    const char* b;
    bool equal;
  } rows[] = {
      {"PlayerId", "playerid", true},
      {"Ёж", "ёЖ", true},
      {"ёж", "еж", false},  // Ё is its own letter
      {"Oʻg'il", "oʻG'IL", true},
      {"Straße", "STRASSE", true},
      {"abc", "abcd", false},
      {"", "", true},
  };
  for (const auto& r : rows) EXPECT_EQ(engine::text::EqualsIgnoreCase(r.a, r.b), r.equal) << r.a << " vs " << r.b;
}

TEST(CaseMapping, IllFormedInputIsMappedWithReplacement) {
  // The byte FF never occurs in UTF-8. It becomes U+FFFD, the bytes EF BF BD, and the letter
  // before it is still mapped.
  EXPECT_EQ(engine::text::ToUpper("ё\xFF"), "Ё\xEF\xBF\xBD");
}

}  // namespace
