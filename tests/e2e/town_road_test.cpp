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
  OpenTheDoorAndVisitTheRoom();
  LeaveByThePortalAndComeBack();
}

TEST_F(TownPictures, TheTownWalkedWithAPictureOfEveryStep) {
#if defined(__SANITIZE_ADDRESS__)
  // The software renderer's shadows and outlines are too slow for the test limit under the
  // sanitizers; the headless walk above covers the same road there.
  GTEST_SKIP() << "the desktop town is drawn only in the plain build";
#endif
  ASSERT_GT(this->ReturningPlayerToTheLauncher("town_painter"), 0);
  Page("launcher");
  WalkTheTown();
  OpenTheDoorAndVisitTheRoom();
  LeaveByThePortalAndComeBack();
  this->ExpectDistinctPictures(12);
}

}  // namespace
}  // namespace e2e
