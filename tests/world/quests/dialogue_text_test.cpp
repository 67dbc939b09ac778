// The dialogue lines' text filter: gender groups and the player's name.
#include <gtest/gtest.h>

#include "world/dialogue/user_in_dialogs.h"

namespace {

using world::dialogue::UserInDialogs;

TEST(DialogueText, GenderGroupsAreReadFromTheLineAndTheNameGoesInAsTyped) {
  const std::string zw = "\u200B";  // keeps a "<" of a name from opening a tag
  struct Case {
    const char* text;
    const char* name;
    const char* gender;
    std::string shown;
  } cases[] = {
      {"Привет, {}! [Ты готов;Ты готова]?", "Аня", "Female", "Привет, Аня! Ты готова?"},
      {"Привет, {}! [Ты готов;Ты готова]?", "Тимур", "Male", "Привет, Тимур! Ты готов?"},
      {"Привет, {}! [Ты готов;Ты готова]?", "Ким", "", "Привет, Ким! ?"},
      {"Привет, {}! [Ты готов;Ты готова]?", "Ким", "Other", "Привет, Ким! ?"},
      {"{игрок} и {} — друзья; правда", "Ли", "Male", "Ли и Ли — друзья правда"},
      // A name's own marks are not read as groups, nor its tags as markup, nor its braces again.
      {"Привет, {}! [Ты готов;Ты готова]?", "[Ан;я]", "Female", "Привет, [Ан;я]! Ты готова?"},
      {"Привет, {}! [Ты готов;Ты готова]?", "<b>Вова</b>", "Male", "Привет, <" + zw + "b>Вова<" + zw + "/b>! Ты готов?"},
      {"{}, [мальчик;девочка]", "{}]{игрок}", "Male", "{}]{игрок}, мальчик"},
      {"Без имени [и без группы", "Оля", "Female", "Без имени "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserInDialogs::Filter(c.text, c.name, c.gender), c.shown) << c.text << " / " << c.name << " / " << c.gender;
}

}  // namespace
