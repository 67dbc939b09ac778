// A returning player's settings, tutorial, profile, parents' requests, phone and leaderboard.
#include "tests/e2e/settings_profile_road.h"

namespace e2e {
namespace {

using SettingsProfile = SettingsProfileRoad<RoadFixture>;

TEST_F(SettingsProfile, SettingsTutorialProfileParentsPhoneAndLeaderboard) {
  const int player = ReturningPlayerToTheLauncher("malika");
  ASSERT_GT(player, 0);
  WalkSettingsProfileAndLeaderboard(player);
}

}  // namespace
}  // namespace e2e
