// The shared profile: one fetch at a time whoever asks, a reply without data leaving no
// profile, and a fetch that fails outright reaching only the caller that started it.
#include <gtest/gtest.h>

#include "app/profile/player_profile.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/rest/api_url.h"
#include "engine/core/log.h"
#include "profile_fixture.h"

namespace app::profile::test {
namespace {

size_t ProfileGets(const engine::LogCapture& log) {
  size_t n = 0;
  for (const auto& t : log.Texts())
    if (t.starts_with("GET: " + core::rest::ApiUrl::PlayerProfile() + "\n")) ++n;
  return n;
}

test_backend::Fault ProfileFault() {
  test_backend::Fault f;
  f.endpoint = "people/profile";
  f.method = "GET";
  f.times = 1;
  return f;
}

TEST_F(ProfileFixture, ThreeCallersShareOneFetch) {
  SignUp("masha");
  engine::LogCapture log;
  auto a = PlayerProfile::InitProfile();
  auto b = PlayerProfile::InitProfile();
  auto c = PlayerProfile::UpdateProfile();
  EXPECT_TRUE(PlayerProfile::inProgress);
  ASSERT_TRUE(PumpUntil([&] { return a.IsCompleted() && b.IsCompleted() && c.IsCompleted(); }));
  EXPECT_FALSE(a.IsFaulted() || b.IsFaulted() || c.IsFaulted());
  EXPECT_FALSE(PlayerProfile::inProgress);
  ASSERT_TRUE(PlayerProfile::Profile);
  EXPECT_EQ(PlayerProfile::Profile->login, "masha");
  EXPECT_EQ(ProfileGets(log), 1u);

  // Loaded: InitProfile completes at once and sends nothing.
  auto again = PlayerProfile::InitProfile();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(ProfileGets(log), 1u);
}

// The backend answers one request without a profile. Had the three callers sent more than one
// request, a later one would have loaded the profile.
TEST_F(ProfileFixture, ReplyWithoutDataLeavesNoProfileAndTheNextInitFetchesAgain) {
  SignUp("kolya");
  auto offline = ProfileFault();
  offline.status = "No Internet Connection";
  backend->InjectFault(offline);
  auto a = PlayerProfile::InitProfile();
  auto b = PlayerProfile::InitProfile();
  auto c = PlayerProfile::InitProfile();
  ASSERT_TRUE(PumpUntil([&] { return a.IsCompleted() && b.IsCompleted() && c.IsCompleted(); }));
  EXPECT_FALSE(PlayerProfile::Profile) << "more than one request reached the backend";

  auto next = PlayerProfile::InitProfile();
  ASSERT_TRUE(Pump(next));
  ASSERT_TRUE(PlayerProfile::Profile);
  EXPECT_EQ(PlayerProfile::Profile->login, "kolya");
}

TEST_F(ProfileFixture, FailedFetchReachesItsStarterAndLeavesTheProfileAsItWas) {
  SignUp("olya");
  core::rest::PlayerData earlier;
  earlier.playerId = 77;
  PlayerProfile::Profile = earlier;
  auto broken = ProfileFault();
  broken.body = test_backend::Fault::Body::NonJson;
  backend->InjectFault(broken);
  auto starter = PlayerProfile::UpdateProfile();
  auto waiter = PlayerProfile::UpdateProfile();
  ASSERT_TRUE(PumpUntil([&] { return starter.IsCompleted() && waiter.IsCompleted(); }));
  EXPECT_TRUE(starter.IsFaulted());
  EXPECT_ANY_THROW(starter.Result());
  EXPECT_FALSE(waiter.IsFaulted());
  EXPECT_FALSE(PlayerProfile::inProgress) << "a failed fetch must not block later ones";
  ASSERT_TRUE(PlayerProfile::Profile);
  EXPECT_EQ(PlayerProfile::Profile->playerId, 77);

  auto retry = PlayerProfile::UpdateProfile();
  ASSERT_TRUE(Pump(retry));
  EXPECT_FALSE(retry.IsFaulted());
  ASSERT_TRUE(PlayerProfile::Profile);
  EXPECT_EQ(PlayerProfile::Profile->login, "olya");
}

TEST_F(ProfileFixture, PhotoUrlAndStatisticsPlayerIdComeFromTheProfile) {
  auto none = Run(PlayerProfile::GetPhotoUrl());  // signed out: the fetch is refused
  EXPECT_EQ(none.first, 0);
  EXPECT_EQ(none.second, "");

  SignUp("dima");
  auto provider = core::lesson_stats::LessonStatistic::profileProvider;
  ASSERT_TRUE(provider) << "the statistics post must be able to wait for the profile";
  auto id = Run(provider());
  ASSERT_TRUE(PlayerProfile::Profile);
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, PlayerProfile::Profile->playerId);
  auto url = Run(PlayerProfile::GetPhotoUrl());
  EXPECT_EQ(url.first, PlayerProfile::Profile->playerId);
  EXPECT_EQ(url.second, PlayerProfile::Profile->photoPath);
}

}  // namespace
}  // namespace app::profile::test
