// The answer-feedback phrases: drawn from the language's list, the shared sets loaded once.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/host/headless_host.h"
#include "frameworks/question_list/kostil_zvukov.h"

namespace {

using core::localization::Locale;
using frameworks::question_list::KostilZvukov;
using frameworks::question_list::Tuple2;

TEST(KostilZvukovTest, DrawsFromTheListOfTheLocale) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  // A fixed seed makes the draws below the same on every run.
  engine::Random::InitState(7);
  KostilZvukov set;
  set.russianTextAudio = {Tuple2{"Молодец", {}}};
  set.uzbekTextAudio = {Tuple2{"Barakalla", {}}};
  set.englishTextAudio = {Tuple2{"Great", {}}, Tuple2{"Well done", {}}, Tuple2{"Right", {}}};
  EXPECT_EQ(set.GetRandomSound(Locale::Ru).text, "Молодец");
  EXPECT_EQ(set.GetRandomSound(Locale::Uz).text, "Barakalla");
  std::set<std::string> drawn;
  // Sixty draws are ample for three phrases: with even odds, the chance of missing a given one is
  // (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) drawn.insert(set.GetRandomSound(Locale::En).text);
  EXPECT_EQ(drawn, (std::set<std::string>{"Great", "Well done", "Right"}));

  try {
    // The value 3 lies outside the three languages; it must throw and not fall back to one of
    // their lists.
    set.GetRandomSound(static_cast<Locale>(3));
    ADD_FAILURE() << "a fourth language was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "locale");
  }
  // A known language with an empty list must throw as well, since there is no phrase to return.
  set.uzbekTextAudio.clear();
  EXPECT_THROW(set.GetRandomSound(Locale::Uz), std::out_of_range);
}

TEST(KostilZvukovTest, TheSharedSetsComeFromTheContentOnceEachWithAClipPerPhrase) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  KostilZvukov* right = KostilZvukov::CorrectAnswerDatabase();
  KostilZvukov* wrong = KostilZvukov::WrongAnswerDatabase();
  // The loop below dereferences both sets, so a failed load has to end the test here.
  ASSERT_NE(right, nullptr);
  ASSERT_NE(wrong, nullptr);
  // The same pointer on a second call shows that the set is kept and not loaded anew.
  EXPECT_EQ(KostilZvukov::CorrectAnswerDatabase(), right);
  for (KostilZvukov* set : {right, wrong})
    for (Locale l : {Locale::Ru, Locale::Uz, Locale::En}) {
      // One phrase is drawn from each of the six lists, two sets by three languages.
      const Tuple2 t = set->GetRandomSound(l);
      EXPECT_FALSE(t.text.empty());
      EXPECT_TRUE(t.audio) << t.text << " has no clip";
    }
}

}  // namespace
