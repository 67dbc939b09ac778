// A returning player plays the dice, same-objects, selection and remember-and-find stages of the
// Math category, headless and in a window.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/stages_e_road.h"

namespace e2e {
namespace {

using DiceStages = StagesERoad<RoadFixture>;
using DesktopDiceStages = StagesERoad<DesktopRoad>;

// Nine stages score (the remember stage has no point); the comparison is missed.
TEST_F(DiceStages, DiceSameObjectsAndMissingItemStagesPlayedToTheOutro) {
  const int player = this->ReturningPlayerToTheLauncher("stages_dice_kid");
  ASSERT_GT(player, 0);
  PlayDiceStages(player, "Compare", 8);
}

TEST_F(DesktopDiceStages, DiceStagesWithAPictureOfEveryStage) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_stages_dice_kid");
  ASSERT_GT(player, 0);
  PlayDiceStages(player, "Animals", 8);
  this->ExpectDistinctPictures(this->window.pages.size());
}

}  // namespace
}  // namespace e2e
