// The typed-answer, colouring and find-the-differences lessons, and the lesson of every kind of
// question, played from the launcher's Questions category to their final scenes, headless and in
// a hidden desktop window that keeps pictures of each question mid-play and solved.
#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/ui/input_field.h"
#include "games/question/find_difference/click_event.h"
#include "games/question/find_difference/find_difference.h"
#include "games/question/input_answer/input_answer.h"
#include "games/question/paint/paint.h"
#include "games/question/paint/pick_color.h"
#include "games/question/paint/set_color.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/question_games_road.h"

namespace e2e {
namespace {

// These ids carry on from 702 to 705 in question_games_road.h. Each one is used twice in its
// lesson: to open it, and again in the closing check of the row it leaves.
constexpr int kTypedLessonId = 706;
constexpr int kPaintLessonId = 707;
constexpr int kDifferencesLessonId = 708;
constexpr int kMixedLessonId = 709;

// Every Play method takes the same course: count the player's rows, open the lesson, wait for
// question k, answer it, go on with AnswerWithNext, and give the earlier count to
// ExpectFinalSceneAndRow with the expected score. Road decides whether this runs headless or in a
// window.
template <class Road>
class DrawnQuestionRoad : public QuestionGamesRoad<Road> {
 protected:
  using Base = QuestionGamesRoad<Road>;
  using typename Base::GameConstructor;
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Looked up anew on each call, since the current question changes as the lesson goes on. It is
  // null once the lesson is gone, and the helpers below use the result unchecked, so call them
  // only after WaitForQuestion has succeeded.
  static games::question::Question* Shown(const engine::Ref<GameConstructor>& live) {
    return live ? live->GetCurrentQuestion() : nullptr;
  }

  // Types the shown typed-answer question's fields in order; the first one is pictured.
  void TypeAnswers(const engine::Ref<GameConstructor>& live, const std::vector<std::string>& typed, const std::string& picture) {
    // A reference to the question's own fields, in their order; the size check keeps fields[i] in
    // range below.
    auto& fields = Shown(live)->inputAnswer._playerInputs;
    ASSERT_EQ(fields.size(), typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
      // Checked before each field is filled, so a partly filled question must not let the child go
      // on: with "7" and "8", Next is off before the 7 and still off before the 8.
      EXPECT_FALSE(live->GetNextButton()->interactable()) << "field " << i << " is still empty";
      ASSERT_TRUE(fields[i]);
      // The tap has to come before the text, which is fed to the input as a whole and not to a
      // named field.
      this->Tap(fields[i]->gameObject());
      engine::InputFeed::AddText(typed[i]);
      Frames(2);
      ASSERT_TRUE(fields[i]);
      // The field must keep exactly what was typed, trailing blank and capitals included; any
      // leniency belongs to the judging.
      EXPECT_EQ(fields[i]->text(), typed[i]);
      if (i == 0) Page(picture);
    }
  }

  // Russian with a capital and a trailing blank, Uzbek in capitals and with a plain apostrophe for
  // the letter mark, then one sum wrong.
  void PlayTypedLesson(int player) {
    // Taken before the lesson opens, because the same player may already have rows from lessons
    // played earlier in the test.
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kTypedLessonId, "Question Typed Lesson"));
    ASSERT_TRUE(live);
    // One inner list for each question and one string for each field, so the questions must have
    // 1, 4 and 2 fields.
    const std::vector<std::vector<std::string>> typed = {{"Рыба "}, {"QUYOSH", "Olma", "qo'y", "TOʻP"}, {"7", "8"}};
    for (size_t k = 0; k < typed.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      ASSERT_TRUE(this->WaitForQuestion(live, static_cast<int>(k + 1)));
      Frames(70);
      TypeAnswers(live, typed[k], "typed_" + std::to_string(k + 1) + "_typing");
      this->AnswerWithNext(live, "typed_" + std::to_string(k + 1) + "_judged");
    }
    // Three questions, the last with a wrong sum, leave a score of 2.
    this->ExpectFinalSceneAndRow(live, player, before, kTypedLessonId, 2);
  }

  // The eraser is found here too, as the brush with id -1. Null means the shown question has no
  // such brush.
  static games::question::paint::PickColor* Brush(const engine::Ref<GameConstructor>& live, int id) {
    for (const auto& b : Shown(live)->paint.pickColors)
      if (b && b->id == id) return b.get();
    return nullptr;
  }
  // Matches the game object's exact name; the first match wins, and null means there is none.
  static games::question::paint::SetColor* Region(const engine::Ref<GameConstructor>& live, const std::string& name) {
    for (const auto& r : Shown(live)->paint.setColors)
      if (r && r->gameObject()->name() == name) return r.get();
    return nullptr;
  }
  // The brush must be tapped before the region, which takes the colour picked last. The region
  // ends up holding the brush's id, so after the eraser it is expected to hold -1.
  void PaintWith(const engine::Ref<GameConstructor>& live, int brush, const std::string& region) {
    games::question::paint::PickColor* b = Brush(live, brush);
    ASSERT_NE(b, nullptr) << "no brush " << brush;
    this->TapWorld(b->gameObject());
    Frames(15);
    games::question::paint::SetColor* r = Region(live, region);
    ASSERT_NE(r, nullptr) << "no region " << region;
    this->TapWorld(r->gameObject());
    Frames(5);
    EXPECT_EQ(r->currentColorId, brush) << region;
  }

  // The sun and the cloud, with a look at the hint; the leaf painted red, erased and painted green.
  void PlayPaintLesson(int player) {
    // These must equal the ids of the question's brushes; PlayMixedLesson passes 1 and 2 directly
    // for the same sun and cloud.
    constexpr int kRed = 0, kYellow = 1, kBlue = 2, kGreen = 3, kEraser = -1;
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kPaintLessonId, "Question Paint Lesson"));
    ASSERT_TRUE(live);
    ASSERT_TRUE(this->WaitForQuestion(live, 1));
    Frames(70);
    Page("paint_1_start");
    this->Tap(live->GetHelpButton()->gameObject());
    Frames(40);
    Page("paint_1_hint");
    // Painting starts only 240 frames after the help button was tapped, 40 of them before the
    // hint's picture.
    Frames(200);
    PaintWith(live, kYellow, "Sun");
    Page("paint_1_half");
    PaintWith(live, kBlue, "Cloud");
    Page("paint_1_solved");
    this->AnswerWithNext(live, "paint_1_judged");

    ASSERT_TRUE(this->WaitForQuestion(live, 2));
    Frames(70);
    PaintWith(live, kRed, "Apple");
    PaintWith(live, kRed, "Leaf");
    Page("paint_2_leaf_red");
    // The leaf's colour id goes from 0 to -1 to 3, checked at each step, so both erasing and
    // painting again are covered while the answer still ends up right.
    PaintWith(live, kEraser, "Leaf");
    PaintWith(live, kGreen, "Leaf");
    Page("paint_2_solved");
    this->AnswerWithNext(live, "paint_2_judged");
    this->ExpectFinalSceneAndRow(live, player, before, kPaintLessonId, 2);
  }

  // Marks the shown differences of the find-the-differences question; when not `right`, the last
  // mark goes on the copy's lower left corner, which shows only snow.
  void MarkDifferences(const engine::Ref<GameConstructor>& live, bool right, const std::string& picture) {
    auto& game = Shown(live)->findDifference;
    // One click target for each difference; the count also sets how many marks are made below.
    ASSERT_EQ(game.ClickEvents.size(), static_cast<size_t>(game.NumberOfDifferences));
    // One real difference is left out for a wrong answer, and the stray mark takes its place: of 5
    // differences, 4 are marked and the fifth mark goes on the snow.
    const size_t marked = right ? game.ClickEvents.size() : game.ClickEvents.size() - 1;
    for (size_t i = 0; i < marked; ++i) {
      ASSERT_TRUE(game.ClickEvents[i]);
      this->TapWorld(game.ClickEvents[i]->gameObject());
      Frames(3);
      if (i == 0) Page(picture + "_first_mark");
    }
    if (!right) {
      // The offset is measured from the picture's middle, where 0.5 would be the very edge. For a
      // picture 10 wide and 5 high the mark lands 4.2 to the left and 2.1 down, just inside the
      // corner.
      const engine::Vector2 c = game.ImageWithDifferencePos;
      this->TapAt(kl::test::ScreenPointOf({c.x - game._scaleImg.x * 0.42f, c.y - game._scaleImg.y * 0.42f, 0}));
      Frames(3);
    }
    // The stray mark counts as a point too, so both answers have the full number and only the
    // places tell them apart.
    EXPECT_EQ(game.Points.size(), static_cast<size_t>(game.NumberOfDifferences));
    // Asked directly before Next is pressed, so a bad mark shows up here and not only in the
    // lesson's score.
    EXPECT_EQ(game.CheckAnswer(), right);
    Page(picture + "_marked");
  }

  // Every shown difference marked in the first picture; in the second one mark lies off them all.
  void PlayDifferencesLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kDifferencesLessonId, "Question Differences Lesson"));
    ASSERT_TRUE(live);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      Frames(70);
      MarkDifferences(live, k == 1, "differences_" + std::to_string(k));
      this->AnswerWithNext(live, "differences_" + std::to_string(k) + "_judged");
    }
    // Only the first of the two questions is answered right, hence a score of 1.
    this->ExpectFinalSceneAndRow(live, player, before, kDifferencesLessonId, 1);
  }

  // One question of each kind, in the order of their type numbers, each answered right.
  void PlayMixedLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kMixedLessonId, "Question Mixed Lesson"));
    ASSERT_TRUE(live);
    using games::question::QuestionType;
    // The order must match the lesson's questions; the kind is compared before answering, so no
    // helper works on another kind's data.
    const QuestionType kinds[] = {QuestionType::MultipleChoice, QuestionType::DragAndDrop, QuestionType::InputAnswer,
                                  QuestionType::Puzzle, QuestionType::Paint, QuestionType::FindPair,
                                  QuestionType::FindDifference, QuestionType::CardMatch};
    int k = 0;
    for (QuestionType kind : kinds) {
      ++k;
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      ASSERT_EQ(Shown(live)->questionType, kind);
      const std::string shot = "mixed_" + std::to_string(k);
      // SolvePuzzle does its own waiting and pictures the whole image before the pieces scatter,
      // which a further wait here could miss.
      if (kind != QuestionType::Puzzle) Frames(60);
      // The flags pick the right answer for each kind: false keeps the drags unswapped and leaves
      // the odd picture unlinked, true marks only real differences.
      switch (kind) {
        case QuestionType::MultipleChoice: this->TapChoices(live, {1}); Page(shot + "_chosen"); break;
        case QuestionType::DragAndDrop: this->DragIntoFrames(live, false, shot); break;
        case QuestionType::InputAnswer: TypeAnswers(live, {"рыба"}, shot + "_typing"); break;
        case QuestionType::Puzzle: this->SolvePuzzle(live, shot); break;
        case QuestionType::Paint:
          PaintWith(live, 1, "Sun");
          PaintWith(live, 2, "Cloud");
          Page(shot + "_painted");
          break;
        case QuestionType::FindPair: this->LinkPairs(live, false, shot); break;
        case QuestionType::FindDifference: MarkDifferences(live, true, shot); break;
        case QuestionType::CardMatch: this->MatchCards(live, shot); break;
      }
      // A failed ASSERT returns only from the helper it stands in, so without this check the
      // lesson would go on with an unanswered question.
      if (::testing::Test::HasFatalFailure()) return;
      this->AnswerWithNext(live, shot + "_judged");
    }
    // Eight kinds, all answered right, give a score of 8.
    this->ExpectFinalSceneAndRow(live, player, before, kMixedLessonId, 8);
  }
};

using DrawnQuestionLessons = DrawnQuestionRoad<RoadFixture>;
using DesktopDrawnQuestionLessons = DrawnQuestionRoad<DesktopRoad>;

// One player plays all three lessons in a row, so each must end where the launcher can open the
// next.
TEST_F(DrawnQuestionLessons, TypedPaintAndDifferencesLessonsPlayedToTheirFinalScenes) {
  const int player = this->ReturningPlayerToTheLauncher("drawn_questions_kid");
  ASSERT_GT(player, 0);
  PlayTypedLesson(player);
  PlayPaintLesson(player);
  PlayDifferencesLesson(player);
}

// In the window each lesson is a test of its own with its own player, so none depends on another's
// rows.
TEST_F(DesktopDrawnQuestionLessons, TypedAnswerLessonWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_typed_kid");
  ASSERT_GT(player, 0);
  PlayTypedLesson(player);
}

TEST_F(DesktopDrawnQuestionLessons, PaintLessonWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_paint_kid");
  ASSERT_GT(player, 0);
  PlayPaintLesson(player);
}

TEST_F(DesktopDrawnQuestionLessons, DifferencesLessonWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_differences_kid");
  ASSERT_GT(player, 0);
  PlayDifferencesLesson(player);
}

TEST_F(DrawnQuestionLessons, MixedLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("mixed_kid");
  ASSERT_GT(player, 0);
  PlayMixedLesson(player);
}

}  // namespace
}  // namespace e2e
