// Answer comparison and transliteration, as tables of cases.
#include <gtest/gtest.h>

#include "games/scene/compare_strings/translit.h"

namespace games::scene {
namespace {

struct Same {
  const char* a;
  const char* b;
  bool same;
};

TEST(Translit, CompareStringsFoldsCaseAndApostrophesOnly) {
  const Same cases[] = {
      {"", "", true},
      {"Ё", "ё", true},
      {"ЁЖИК", "ёжик", true},
      {"еж", "ёж", false},  // no letter folding beyond case
      {"КоТ", "кот", true},
      {"кот ", "кот", false},  // nothing trimmed
      {" кот", "кот", false},
      {"кот", "кит", false},
      {"Cat", "cAT", true},
      // Uzbek Latin: each folded form after o and g equals the ASCII apostrophe.
      {"g`oz", "G\u2018OZ", true},
      {"o\u2018q", "o'q", true},
      {"o`q", "o'q", true},
      {"o\u02BBq", "O'Q", true},
      {"o\u2019q", "o'q", false},  // U+2019 is kept
      {"o\u02BCq", "o'q", false},  // so is U+02BC
      {"Bo\u02BBri", "BO`RI", true},
      {"Ўзбек", "ўзбек", true},  // Uzbek Cyrillic letters case-map too
      {"к\xFFт", "к\xFEт", true},  // each bad byte reads as U+FFFD; never a crash
      {"кот", "КОТЫ", false},
  };
  for (const Same& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(Translit::CompareStrings(c.a, c.b), c.same);
    EXPECT_EQ(Translit::CompareStrings(c.b, c.a), c.same);
  }
}

TEST(Translit, FixUzbekApostropheReplacesThreeForms) {
  EXPECT_EQ(Translit::FixUzbekApostrophe("\u2018`\u02BB\u2019\u02BC'"), "'''\u2019\u02BC'");
  EXPECT_EQ(Translit::FixUzbekApostrophe("g\u2018ildirak"), "g'ildirak");
}

TEST(Translit, TransliterateByTheTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"Объём", "Obyom"},
      {"ЩУКА", "SchUKA"},
      {"щука", "schuka"},
      {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShSchYEYuYa"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "abvgdeyozhziyklmnoprstufkhtschshschyeyuya"},
      {"Жираф 3", "Zhiraf 3"},
      {"Қўғҳ", "Қўғҳ"},  // Uzbek Cyrillic letters pass unchanged
      {"Hello", "Hello"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Translit::Transliterate(c.first), c.second) << c.first;
}

}  // namespace
}  // namespace games::scene
