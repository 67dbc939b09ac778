#pragma once
// The question-sequence lessons played from the launcher's Questions category: each question
// answered with scripted taps and drags, Next pressed, the final scene reached and its statistic
// in the local backend. Written once for the headless and the desktop host.
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "frameworks/utility/id.h"
#include "games/question/game_constructor.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kQuestionsCategoryId = 60;
inline constexpr int kChoiceLessonId = 701;

template <class Road>
class QuestionRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;
  using GameConstructor = games::question::GameConstructor;

  static GameConstructor* Lesson() { return Road::template InActiveScene<GameConstructor>(); }

  // Opens the lesson and waits for its first question to take input.
  GameConstructor* OpenQuestionLesson(int lessonId, const std::string& scene) {
    this->OpenLesson(kQuestionsCategoryId, lessonId, scene);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    GameConstructor* lesson = Lesson();
    EXPECT_NE(lesson, nullptr) << scene << " has no question-sequence lesson";
    return lesson;
  }

  bool WaitForQuestion(const engine::Ref<GameConstructor>& live, int k) {
    return PumpUntil([&live, k] { return live && live->currentQuestion == k && !live->isAnimating() && live->GetCurrentQuestion(); },
                     1500);
  }

  // The introduction: its header, text and picture shown under the background music, its clip
  // spoken in the current language; Next leads to the first question.
  void PassTheIntroduction(const engine::Ref<GameConstructor>& live, const std::string& spokenClip, const std::string& picture) {
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->main.HasIntroduction);
    ASSERT_TRUE(PumpUntil([&live] { return live && live->main.currentSound; }, 600)) << "the introduction spoke nothing";
    EXPECT_EQ(engine::Resources::PathOf(live->main.currentSound.get()), spokenClip);
    EXPECT_EQ(live->main.introduction.animatedObjects.size(), 3u) << "text, picture and header";
    for (const auto& r : live->main.introduction.animatedObjects) EXPECT_TRUE(r && r->gameObject()->activeInHierarchy());
    engine::AudioSource* music = live->GetBackgroundAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying()) << "no background music";
    EXPECT_EQ(engine::Resources::PathOf(music->clip.get()), engine::Resources::PathOf(live->main.backgroundMusic.get()));
    Frames(30);
    Page(picture);
    this->Tap(live->GetNextButton()->gameObject());
  }

  // The shown question's Next button pressed like a finger would; the feedback is pictured.
  void AnswerWithNext(const engine::Ref<GameConstructor>& live, const std::string& picture) {
    ASSERT_TRUE(live);
    engine::GameObject* next = live->GetNextButton()->gameObject();
    ASSERT_TRUE(live->GetNextButton()->interactable()) << "the answer is not complete";
    this->Tap(next);
    ASSERT_TRUE(PumpUntil([&live] {
      auto* f = live->main.CorrectAnswerTextFrame();
      auto* w = live->main.WrongAnswerTextFrame();
      return (f && f->gameObject()->activeSelf()) || (w && w->gameObject()->activeSelf());
    }, 300)) << "no feedback after Next";
    Frames(50);
    Page(picture);
  }

  // The final scene, `score` points in one new row, then the exit.
  void ExpectFinalSceneAndRow(const engine::Ref<GameConstructor>& live, int player, size_t before, int lessonId, int score) {
    ASSERT_TRUE(PumpUntil([&live] { return live && live->finalSceneParent; }, 1500)) << "no final scene";
    Frames(70);
    Page("final_scene");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows[before].exerciseId, lessonId);
    EXPECT_EQ(rows[before].score, score);
    EXPECT_TRUE(rows[before].isRight);
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }

  // Taps the shown choice question's options with these ids.
  void TapChoices(const engine::Ref<GameConstructor>& live, const std::vector<int>& ids) {
    ASSERT_TRUE(live && live->GetCurrentQuestion());
    for (int id : ids) {
      engine::GameObject* hit = nullptr;
      for (const auto& o : live->GetCurrentQuestion()->multipleChoice.optionNavigatorsList)
        if (o && o->gameObject()->parent()->template GetComponent<frameworks::utility::ID>()->Id() == id) hit = o->gameObject();
      ASSERT_NE(hit, nullptr) << "no option " << id;
      this->TapWorld(hit);
      Frames(5);
    }
  }

  // Multiple choice: the fish, the wrong sum first and then 5, the two yellow fruits.
  void PlayChoiceLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(OpenQuestionLesson(kChoiceLessonId, "Question Choice Lesson"));
    ASSERT_TRUE(live);
    const std::vector<std::vector<int>> taps = {{1}, {0, 1}, {1, 3}};
    for (size_t k = 0; k < taps.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      ASSERT_TRUE(WaitForQuestion(live, static_cast<int>(k + 1)));
      Frames(60);
      TapChoices(live, taps[k]);
      Frames(10);
      Page("choice_" + std::to_string(k + 1) + "_chosen");
      AnswerWithNext(live, "choice_" + std::to_string(k + 1) + "_judged");
    }
    ExpectFinalSceneAndRow(live, player, before, kChoiceLessonId, 3);
  }
};

}  // namespace e2e
