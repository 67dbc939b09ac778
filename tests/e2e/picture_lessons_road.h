/*
 * Plays the picture question list from its introduction to its outro and checks the one statistic
 * it leaves. The loop follows the list's own questions: it waits for the widget copy on screen,
 * lets the finger answer it with the expected picture's name, then waits for that copy to be
 * destroyed before looking for the next. The player must be at the launcher first, and the
 * expected score has to agree with the question chosen to be wrong.
 */
#pragma once
// The picture lessons of the Logic category played from the launcher: the question list with a
// widget of every kind, answered by finger (one of them wrong), and its statistic in the backend.
#include <string>

#include "frameworks/question_list/task_constructor.h"
#include "tests/e2e/road_fixture.h"
#include "tests/games/lesson/picture_answer_player.h"

namespace e2e {

inline constexpr int kPictureLogicCategoryId = 31;
inline constexpr int kPictureQuestionsId = 6108;
inline constexpr const char* kPictureQuestionsScene = "Picture Questions";

template <class Road>
class PictureLessonsRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The widget copy that waits for an answer; none between questions.
  static games::lesson::widgets::PictureAnswer* ShownPictureAnswer() {
    // A widget under check has been answered, and one pending destruction is on its way out.
    // Skipping both keeps the loop from answering the old question again.
    for (auto* w : engine::GameObject::FindObjectsOfType<games::lesson::widgets::PictureAnswer>())
      if (!w->checking() && w->gameObject()->activeInHierarchy() && !w->gameObject()->pendingDestroy()) return w;
    return nullptr;
  }

  // Gives the shared answer player this road's way to tap and to wait. Both functions capture
  // this, so the result must not outlive the fixture.
  lesson_test::PictureAnswerPlayer Finger() {
    return {[this](engine::Button* b) {
              ASSERT_NE(b, nullptr);
              this->Tap(b->gameObject());
            },
            [this](const std::function<bool()>& done, int frames) { return PumpUntil(done, frames); }};
  }

  // Every question in turn, the one named `wrongOne` answered wrong; the outro, one row, exit.
  void PlayPictureQuestions(int player, const std::string& wrongOne, int score) {
    using frameworks::question_list::TaskConstructor;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPictureLogicCategoryId, kPictureQuestionsId, kPictureQuestionsScene);
    auto* list = engine::GameObject::FindObjectOfType<TaskConstructor>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->intro) << "no introduction";
    Frames(30);
    Page("picture_questions_intro");
    this->Tap(list->intro->FindPath("Panel/Start Button"));
    auto finger = Finger();
    for (size_t q = 0; q < list->questions.size(); ++q) {
      const std::string kind = list->questions[q].answer->gameObject()->name();
      SCOPED_TRACE("question " + std::to_string(q + 1) + ": " + kind);
      ASSERT_TRUE(PumpUntil([] { return ShownPictureAnswer() != nullptr; }, 900)) << "no question shown";
      EXPECT_EQ(list->counter, static_cast<int>(q));
      Frames(30);
      std::string page = kind;
      // Spaces are dropped from the page name only, while `kind` keeps them for the comparison
      // with `wrongOne`. "Find Excess" as the first question gives "question_1_FindExcess".
      std::erase(page, ' ');
      Page("question_" + std::to_string(q + 1) + "_" + page);
      auto* w = ShownPictureAnswer();
      engine::Ref<engine::GameObject> copy(w->gameObject());
      const bool right = kind != wrongOne;
      finger.Answer(w, games::lesson::widgets::PictureAnswer::NameOf(list->questions[q].correctSprite), right);
      // A fatal failure inside Answer returns only from Answer, so the loop has to stop here by
      // itself.
      if (::testing::Test::HasFatalFailure()) return;
      Frames(25);
      // The copy may be destroyed within the frames just waited, and then the answered page is
      // left out.
      if (copy) Page("question_" + std::to_string(q + 1) + "_" + page + (right ? "_right" : "_wrong"));
      ASSERT_TRUE(PumpUntil([&copy] { return !copy; }, 900)) << "the answered question stayed";
    }
    ASSERT_TRUE(PumpUntil([list] { return list->outro != nullptr; }, 600)) << "no outro";
    Frames(30);
    Page("picture_questions_outro");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the lesson posts once at its end";
    EXPECT_EQ(rows.back().exerciseId, kPictureQuestionsId);
    EXPECT_EQ(rows.back().score, score);
    // The row counts as right even with one question answered wrong; the mistake shows in the
    // score, for example 14 of fifteen.
    EXPECT_TRUE(rows.back().isRight);
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted twice";
  }
};

}  // namespace e2e
