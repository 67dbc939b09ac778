#pragma once
// A fresh engine, preferences in a temporary folder, the network up, a local backend with a
// quickly registered player whose token the client sends, a controllable wall clock, and a pump
// that steps frames until a task completes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/async/task.h"
#include "engine/host/headless_host.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace core::lesson_stats::test {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class StatsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("stats");
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    LessonStatistic::Reset();
    ServerRequests::Reset();
    ads::AdvertisementController::Reset();
    // Local time is UTC+5: the body must carry the local clock reading.
    engine::Time::SetLocalOffset(std::chrono::minutes(5 * 60));
    SetLocal(2024, 3, 2, 10, 0, 0);
  }

  void TearDown() override {
    LessonStatistic::Reset();
    ServerRequests::Reset();
    engine::Time::SetWallClock(nullptr);
    engine::Reachability::SetOverride(std::nullopt);
    appData_.reset();
  }

  // Starts the backend, registers a player and makes the profile hook answer with its id.
  void SignIn() {
    port_ = server.Start(0);
    kl::test::PointAppAt(server.BaseUrl());
    auto auth = Run(rest::ServerRequests::RegisterQuickAsync({}));
    ASSERT_EQ(auth.status, "Success");
    ASSERT_TRUE(auth.data && auth.data->accessToken);
    rest::RestClient::SetAuthorizationToken("Bearer", *auth.data->accessToken);
    auto profile = Run(rest::ServerRequests::GetPlayerProfileAsync());
    ASSERT_TRUE(profile.data);
    playerId = profile.data->playerId;
    const int id = playerId;
    LessonStatistic::profileProvider = [this, id]() {
      ++profileCalls;
      return engine::FromResult(std::optional<int>(id));
    };
  }

  // The wall clock at a local time of day (the zone offset is +5 h).
  void SetLocal(int y, int mo, int d, int h, int mi, int sec, int ms = 0) {
    using namespace std::chrono;
    const auto date = sys_days(year(y) / month(static_cast<unsigned>(mo)) / day(static_cast<unsigned>(d)));
    now_ = Clock::time_point(date + hours(h - 5) + minutes(mi) + seconds(sec) + milliseconds(ms));
    engine::Time::SetWallClock([this] { return now_; });
  }
  void AdvanceWall(std::chrono::milliseconds by) { now_ += by; }

  template <class T>
  bool Pump(engine::Task<T>& task, int maxFrames = 3000) {
    return kl::test::PumpUntilDone(host, task, maxFrames);
  }
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(Pump(task)) << "the call did not complete";
    return task.Result();
  }
  void RunPost(bool showLootbox = false) {
    auto t = ServerRequests::PostStatisticsAsync(showLootbox);
    ASSERT_TRUE(Pump(t)) << "the post did not end";
    Settle();
  }
  // Any call the backend answers, then the outbox's send it set off.
  void Answer() {
    auto version = Run(rest::ServerRequests::GetAppVersionAsync());
    EXPECT_EQ(version.status, "Success");
    Settle();
  }
  void Settle() { EXPECT_TRUE(kl::test::PumpUntil(host, [] { return !ServerRequests::Sending(); })); }
  static size_t Kept() { return StatisticsOutbox::Load().size(); }

  // A started run with `points` right answers.
  static void PlayRun(int points) {
    LessonStatistic::SetStartLessonTime();
    for (int i = 0; i < points; ++i) {
      LessonStatistic::SetScore(1);
      LessonStatistic::SetRight(true);
    }
  }

  std::vector<test_backend::StoredStatistic> Stored() { return server.Statistics(playerId); }

  engine::HeadlessHost host;
  test_backend::Server server;
  int playerId = 0;
  int profileCalls = 0;

 private:
  std::optional<kl::test::TempAppData> appData_;
  Clock::time_point now_{};
  int port_ = 0;
};

}  // namespace core::lesson_stats::test
