// A returning player plays each question-sequence lesson from the launcher to its final scene,
// headless and in a hidden desktop window that keeps a picture of each question type.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/question_road.h"

namespace e2e {
namespace {

using QuestionLessons = QuestionRoad<RoadFixture>;
using DesktopQuestionLessons = QuestionRoad<DesktopRoad>;

TEST_F(QuestionLessons, ChoiceLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("choice_kid");
  ASSERT_GT(player, 0);
  PlayChoiceLesson(player);
}

TEST_F(DesktopQuestionLessons, ChoiceLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_choice_kid");
  ASSERT_GT(player, 0);
  PlayChoiceLesson(player);
}

}  // namespace
}  // namespace e2e
