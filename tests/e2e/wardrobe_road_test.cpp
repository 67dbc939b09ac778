// The child's things, the wardrobe and the room's furniture played from the launcher, headless
// and in a hidden desktop window with pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/wardrobe_road.h"

namespace e2e {
namespace {

using Belongings = WardrobeRoad<RoadFixture>;
using BelongingsPictures = WardrobeRoad<DesktopRoad>;

TEST_F(Belongings, ThingsKitchenWardrobeAndAFurnishedRoomThatStaysFurnished) {
  ASSERT_NO_FATAL_FAILURE(ToTheTownWithCoins("wardrobe_kid"));
  ASSERT_NO_FATAL_FAILURE(ThingsAndTheKitchen());
  ASSERT_NO_FATAL_FAILURE(BuyTheDress());
  ASSERT_NO_FATAL_FAILURE(FurnishTheRoom());
  ASSERT_NO_FATAL_FAILURE(LeaveByThePortalAndComeBack());
  TheArmchairStayedWhereItWasPut();
}

TEST_F(BelongingsPictures, TheSameRoadWithAPictureOfEveryStep) {
  ASSERT_NO_FATAL_FAILURE(ToTheTownWithCoins("wardrobe_painter"));
  Page("town");
  ASSERT_NO_FATAL_FAILURE(ThingsAndTheKitchen());
  ASSERT_NO_FATAL_FAILURE(BuyTheDress());
  ASSERT_NO_FATAL_FAILURE(FurnishTheRoom());
  ASSERT_NO_FATAL_FAILURE(LeaveByThePortalAndComeBack());
  TheArmchairStayedWhereItWasPut();
  // Buying the previewed dress changes only its button and the coins: about a hundredth of the
  // window, and a run on a loaded machine measured just under it.
  ExpectDistinctPictures(13, 0.005);
}

}  // namespace
}  // namespace e2e
