// A returning player plays the picture lessons of the Logic category, headless and in a window.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/picture_lessons_road.h"

namespace e2e {
namespace {

using PictureLessons = PictureLessonsRoad<RoadFixture>;
using DesktopPictureLessons = PictureLessonsRoad<DesktopRoad>;

TEST_F(PictureLessons, PictureQuestionsOfEveryKindPlayedToTheOutro) {
  const int player = this->ReturningPlayerToTheLauncher("pictures_kid");
  ASSERT_GT(player, 0);
  // Fifteen questions score; the odd one out is answered wrong.
  PlayPictureQuestions(player, "Find Excess", 14);
}

TEST_F(DesktopPictureLessons, PictureQuestionsWithAPictureOfEveryWidget) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_pictures_kid");
  ASSERT_GT(player, 0);
  PlayPictureQuestions(player, "Two Similar", 14);
  this->ExpectDistinctPictures(this->window.pages.size());
}

}  // namespace
}  // namespace e2e
