// A returning player plays the picture stages of the Logic category, headless and in a window.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/picture_stages_road.h"

namespace e2e {
namespace {

using PictureStages = PictureStagesRoad<RoadFixture>;
using DesktopPictureStages = PictureStagesRoad<DesktopRoad>;

TEST_F(PictureStages, PictureStagesOfEveryClassPlayedToTheOutro) {
  const int player = this->ReturningPlayerToTheLauncher("stages_pictures_kid");
  ASSERT_GT(player, 0);
  // Eleven stages score; the third picture is missed.
  PlayPictureStages(player, "Third Picture", 10);
}

TEST_F(DesktopPictureStages, PictureStagesWithAPictureOfEveryStage) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_stages_pictures_kid");
  ASSERT_GT(player, 0);
  PlayPictureStages(player, "Continue The Row", 10);
  this->ExpectDistinctPictures(this->window.pages.size());
}

}  // namespace
}  // namespace e2e
