// A returning player plays the colour quiz from the launcher, headless and in a hidden desktop
// window with pictures.
#include "tests/e2e/colour_quiz_road.h"
#include "tests/e2e/desktop_road.h"

namespace e2e {
namespace {

using ColourQuiz = ColourQuizRoad<RoadFixture>;
using DesktopColourQuiz = ColourQuizRoad<DesktopRoad>;

TEST_F(ColourQuiz, ColourQuizLessonPlayedTwiceToItsEnd) {
  const int player = this->ReturningPlayerToTheLauncher("colour_kid");
  ASSERT_GT(player, 0);
  PlayColourQuizLesson(player);
}

TEST_F(DesktopColourQuiz, ColourQuizLessonPlayedTwiceToItsEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_colour_kid");
  ASSERT_GT(player, 0);
  PlayColourQuizLesson(player);
}

}  // namespace
}  // namespace e2e
