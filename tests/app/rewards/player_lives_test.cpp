// The lives counter: never blocks play, shows "∞", and keeps its per-player bookkeeping in the
// preference store across visits and player changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/profile/player_profile.h"
#include "app/rewards/player_lives.h"
#include "app/rewards/player_lives_bonus.h"
#include "core/ads/advertisement_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace app::rewards::test {
namespace {

using engine::PlayerPrefs;
using profile::PlayerProfile;

// Gives each test its own preference folder and a wall clock that reads the now field, so stored
// times can be checked to the second.
class Lives : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the folder unique, so test processes running side by
    // side don't share a store.
    folder_ = std::filesystem::temp_directory_path() /
              ("kl_lives_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::AppData::SetFolder(folder_);
    // The store keeps values in memory. Dropping them after the folder change makes the next read
    // come from the new, empty folder.
    PlayerPrefs::Unload();
    // The lambda reads now at each call, so a test moves time by changing the field; stepping
    // frames leaves it alone.
    engine::Time::SetWallClock([this] { return now; });
  }
  void TearDown() override {
    // The clock lambda holds this, so it has to go before the fixture is destroyed.
    engine::Time::SetWallClock(nullptr);
    PlayerPrefs::Unload();
    engine::AppData::ResetFolder();
    std::filesystem::remove_all(folder_);
  }

  void SignIn(int playerId) {
    core::rest::PlayerData p;
    p.playerId = playerId;
    PlayerProfile::Profile = p;
  }
  // The counter in the launcher's header, its label showing the editor text "5".
  PlayerLives* Counter() {
    auto* g = engine::GameObject::Create("Lives");
    label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->setText("5");
    // The object stays inactive until the label is assigned, so the counter is never enabled
    // without the label it writes to.
    g->SetActive(false);
    auto* lives = g->AddComponent<PlayerLives>();
    lives->livesCountLabel = label;
    g->SetActive(true);
    return lives;
  }

  // 2024-03-02 14:05:09 UTC.
  std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2024} / 3 / 2} +
                                              std::chrono::hours(14) + std::chrono::minutes(5) +
                                              std::chrono::seconds(9);
  engine::HeadlessHost host;
  engine::Text* label = nullptr;

 private:
  std::filesystem::path folder_;
};

TEST_F(Lives, PlayIsNeverRefused) {
  EXPECT_TRUE(PlayerLives::CanPlay());
  EXPECT_TRUE(PlayerLives::SpendLifeBypass());
}

TEST_F(Lives, RestoreWaitsForTheProfileThenShowsUnlimited) {
  PlayerLives* lives = Counter();
  host.Step(5);
  EXPECT_EQ(label->text(), "5") << "no profile yet: the editor text stays";
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerLives::LastPlayerIdKey));
  SignIn(42);
  host.Step(2);
  EXPECT_EQ(label->text(), "∞");
  EXPECT_EQ(PlayerPrefs::GetInt("LastPlayerId"), 42);
  // Month comes first: 03/02 is 2 March, the date held in now.
  EXPECT_EQ(PlayerPrefs::GetString("LastReplinishTime"), "03/02/2024 14:05:09");
  EXPECT_EQ(lives->livesCount, 5);

  // A marker text: seeing "∞" afterwards proves that AddLife wrote the label again, although the
  // count stays at 5.
  label->setText("x");
  lives->AddLife(2);
  EXPECT_EQ(label->text(), "∞");
  EXPECT_EQ(lives->livesCount, 5);
}

// Stored count 3 for player 7; what the next visit makes of it.
TEST_F(Lives, BookkeepingAcrossVisitsAndPlayers) {
  // The stored time is compared with 14:05:09. From 13:03:29 that is 1 h 1 min 40 s, or 3,700 s,
  // which turns 3 lives into 6, so 5 is a starting value and not a cap. A stored time 30 minutes
  // ahead takes one life away.
  struct Case {
    const char* what;
    int player;
    const char* storedTime;  // null: absent
    int expected;
  };
  const Case cases[] = {
      {"same player, 3,700 s later", 7, "03/02/2024 13:03:29", 6},
      {"same player, clock moved back 30 min", 7, "03/02/2024 14:35:09", 2},
      {"same player, no stored time", 7, nullptr, 3},
      {"same player, unreadable time: ignored", 7, "yesterday at noon", 3},
      {"same player, time in another format: ignored", 7, "2024-03-02T13:03:29", 3},
      {"another player starts from 5", 8, "03/02/2024 13:03:29", 5},
  };
  for (const Case& c : cases) {
    // Clears what the previous case wrote; otherwise the case without a stored time would find the
    // last one.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("LivesCount", 3);
    PlayerPrefs::SetInt("LastPlayerId", 7);
    if (c.storedTime) PlayerPrefs::SetString("LastReplinishTime", c.storedTime);
    SignIn(c.player);
    PlayerLives* lives = Counter();
    host.Step(2);
    EXPECT_EQ(lives->livesCount, c.expected) << c.what;
    EXPECT_EQ(label->text(), "∞") << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayerId"), c.player) << c.what;
    EXPECT_EQ(PlayerPrefs::GetString("LastReplinishTime"), "03/02/2024 14:05:09") << c.what;

    // Ten seconds separate the two writes: restoring stored 14:05:09, so 14:05:19 can only come
    // from the deactivation below.
    now += std::chrono::seconds(10);
    lives->gameObject()->SetActive(false);  // leaving the scene
    EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), c.expected) << c.what;
    EXPECT_EQ(PlayerPrefs::GetString("LastReplinishTime"), "03/02/2024 14:05:19") << c.what;
    engine::Destroy(lives->gameObject());
    host.Step();
    // The table's times are relative to 14:05:09, so the clock goes back before the next case.
    now -= std::chrono::seconds(10);
  }
}

// Deactivating the counter writes the count, and the reads after Unload show that the values are
// not just held in memory.
TEST_F(Lives, StoredKeysSurviveReloadingTheStore) {
  SignIn(9);
  PlayerLives* lives = Counter();
  host.Step(2);
  lives->gameObject()->SetActive(false);
  PlayerPrefs::Unload();  // what a restart reads back
  EXPECT_EQ(PlayerPrefs::GetInt("LastPlayerId"), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("LastReplinishTime"), "03/02/2024 14:05:09");
}

// GetLifes gives two lives by one of two routes. Without a counter it adds to the stored
// LivesCount, 0 to 2 to 4; with one it calls on the counter and leaves the stored 4 as it is.
TEST_F(Lives, BonusGoesToTheCounterOrToTheStore) {
  auto* bonus = engine::GameObject::Create("Bonus")->AddComponent<HealthnBonus>();
  bonus->GetLifes();
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), 2) << "absent counts as 0";
  bonus->GetLifes();
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), 4);

  SignIn(1);
  PlayerLives* lives = Counter();
  host.Step(2);
  EXPECT_EQ(PlayerLives::Instance.get(), lives);
  label->setText("3");
  bonus->GetLifes();
  EXPECT_EQ(label->text(), "∞");
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), 4) << "the counter takes it";

  // Resets the label so that the next "∞" must come from the advert callback and not from the
  // bonus above.
  label->setText("3");
  ASSERT_TRUE(core::ads::AdvertisementController::addLife) << "a finished rewarded advert reaches the counter";
  core::ads::AdvertisementController::addLife(2);
  EXPECT_EQ(label->text(), "∞");
}

}  // namespace
}  // namespace app::rewards::test
