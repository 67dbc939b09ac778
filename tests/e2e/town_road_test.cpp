// The town walked from the launcher, headless and in a hidden desktop window with pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/town_road.h"

namespace e2e {
namespace {

using TownWalk = TownRoad<RoadFixture>;
using TownPictures = TownRoad<DesktopRoad>;

TEST_F(TownWalk, TheChildWalksTheTownLeavesByThePortalAndReturnsToTheSamePlace) {
  ASSERT_GT(this->ReturningPlayerToTheLauncher("town_kid"), 0);
  WalkTheTown();
  PeekAtTheMap();
  OpenTheDoorAndVisitTheRoom();
  LeaveByThePortalAndComeBack();
}

TEST_F(TownPictures, TheTownWalkedWithAPictureOfEveryStep) {
  ASSERT_GT(this->ReturningPlayerToTheLauncher("town_painter"), 0);
  Page("launcher");
  WalkTheTown();
  PeekAtTheMap();
  OpenTheDoorAndVisitTheRoom();
  LeaveByThePortalAndComeBack();
  this->ExpectDistinctPictures(13);
}

}  // namespace
}  // namespace e2e
