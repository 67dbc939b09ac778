/*
 * Pages through the whole quiz twice and uses the difference between the runs to check which one
 * is posted. PlayColourQuizLesson opens the lesson, has PaintTheRibbon try the paint button once,
 * then answers each question and follows the Next button to the end. The first run includes one
 * wrong check on purpose, and the reload button starts the second on the same controller with its
 * judgement reset. At the end exactly one new row may exist.
 */
#pragma once
// The colour quiz played from the launcher with scripted taps, twice to its end, with its
// statistics in the local backend. Written once for the headless and the desktop host.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/ui_gradient.h"
#include "games/tasks/colour_quiz/color_game_controller.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

inline constexpr int kColourQuizLessonId = 667;
inline constexpr int kColourQuizCategoryId = 32;

template <class Road>
class ColourQuizRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The paint button shades the ribbon between the page buttons from orange to purple.
  void PaintTheRibbon() {
    engine::GameObject* ribbon = engine::GameObject::Find("Canvas/Quiz Buttons/Colour Ribbon");
    engine::GameObject* paint = engine::GameObject::Find("Canvas/Quiz Buttons/Paint Button");
    ASSERT_TRUE(ribbon && paint);
    // The gradient must be missing first, or finding it after the tap would prove nothing. A
    // second call on the same painted ribbon would therefore fail here.
    EXPECT_EQ(ribbon->GetComponent<engine::UIGradient>(), nullptr);
    this->Tap(paint);
    Frames(10);
    auto* gradient = ribbon->GetComponent<engine::UIGradient>();
    ASSERT_NE(gradient, nullptr) << "the paint button gave the ribbon no gradient";
    EXPECT_EQ(gradient->Angle, 90.f);
    EXPECT_EQ(ribbon->GetComponent<engine::Image>()->color, engine::Color::white());
    EXPECT_NE(paint->GetComponent<engine::UIGradient>(), nullptr);
    Page("colour_picker_gradient");
  }

  // The colour quiz: every page paged through with Next, each question's right object chosen
  // and checked. The first play-through has a wrong check and is not posted; the reload's clean
  // play-through is, with score 1.
  void PlayColourQuizLesson(int player) {
    using games::tasks::colour_quiz::ColorGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kColourQuizCategoryId, kColourQuizLessonId, "Colour Quiz Lesson");
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<ColorGameController>() != nullptr; }, 900));
    engine::Ref<ColorGameController> quiz(engine::GameObject::FindObjectOfType<ColorGameController>());
    // Both runs walk pages 0 to kLastLessonPage inclusive, so another page count would put the
    // loop out of step with the quiz.
    ASSERT_EQ(quiz->PageCount(), ColorGameController::kLastLessonPage + 1);
    Frames(60);
    PaintTheRibbon();
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE("play-through " + std::to_string(run + 1));
      for (int p = 0; p <= ColorGameController::kLastLessonPage; ++p) {
        ASSERT_TRUE(quiz);
        // Proves that each Next moved on by one page and, at the start of the second run, that the
        // reload went back to page 0.
        ASSERT_EQ(quiz->currentLevelPos, p);
        if (run == 0 && (p == 1 || p == 3)) Page("learning_page_" + std::to_string(p));
        // k numbers the questions from 0 and is negative on the learning pages, which need only
        // Next: with a start index of 4, page 3 gives -1 and page 6 gives 2.
        const int k = p - quiz->_questionnireStartIndex;
        if (k >= 0) {
          engine::GameObject* right = quiz->_questionnaireCorrectGameObjects[static_cast<size_t>(k)].get();
          ASSERT_NE(right, nullptr);
          if (run == 0 && k == 0) {
            engine::GameObject* page = quiz->CurrentLevelObject();
            // Takes child 0 unless that is the right object, then child 1, so the choice is wrong
            // wherever the right one sits.
            engine::GameObject* wrong = page->GetChild(0) == right ? page->GetChild(1) : page->GetChild(0);
            this->TapWorld(wrong);
            Frames(3);
            Page("wrong_chosen");
            this->Tap(quiz->_checkButton->gameObject());
            Frames(20);
            Page("wrong_shakes");
            Frames(60);
            EXPECT_FALSE(quiz->correct);
          }
          this->TapWorld(right);
          Frames(3);
          EXPECT_EQ(quiz->_chosenObject.get(), right);
          if (run == 0 && k == 2) Page("question_chosen");
          this->Tap(quiz->_checkButton->gameObject());
          // Next may show only some frames after the right check, so it is waited for before the
          // tap that turns the page.
          ASSERT_TRUE(PumpUntil([&quiz] { return quiz && quiz->_nextButton->gameObject()->activeSelf(); }, 400))
              << "no Next after a right check";
          if (run == 0 && k == 0) Page("right_burst");
        }
        this->Tap(quiz->_nextButton->gameObject());
        Frames(3);
      }
      ASSERT_TRUE(PumpUntil([&quiz] { return quiz && quiz->_reloadButton->gameObject()->activeSelf(); }, 60));
      Frames(30);
      if (run == 0) {
        Page("end_of_first_play_through");
        this->Tap(quiz->_reloadButton->gameObject());
        Frames(10);
        EXPECT_TRUE(quiz->correct) << "a reload starts a new judgement";
      }
    }
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "only the clean play-through is posted";
    EXPECT_EQ(rows.back().exerciseId, kColourQuizLessonId);
    EXPECT_EQ(rows.back().score, 1);
    this->ExitToTheLauncher();
    Frames(30);
    // Counted again after leaving, so that a late second post is caught too.
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1);
  }
};

}  // namespace e2e
