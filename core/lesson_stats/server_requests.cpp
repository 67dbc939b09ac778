#include "core/lesson_stats/server_requests.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "core/rest/api_url.h"
#include "core/rest/rest_client.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace core::lesson_stats {

namespace {
// Runs left by a failed post or an earlier process go as soon as the backend answers anything.
const bool kSendWhenAnswered = [] {
  rest::RestClient::onBackendAnswered = [] {
    if (!ServerRequests::Sending() && StatisticsOutbox::HasPending()) ServerRequests::SendPendingAsync().Forget();
  };
  return true;
}();
}  // namespace

void ServerRequests::PostStatistics(bool showLootbox) { PostStatisticsAsync(showLootbox).Forget(); }

void ServerRequests::Reset() {
  sending_ = false;
  retryScheduled_ = false;
  retryPauseMs_ = kFirstRetryMs;
  ++generation_;
}

engine::Task<void> ServerRequests::PostStatisticsAsync(bool showLootbox) {
  using S = LessonStatistic;
  if (S::ScoreNull()) co_return;
  if (!S::HasStart) {  // only when the values were written by hand
    engine::Log::Warning("Statistics not sent: the run has no start");
    co_return;
  }
  if (showLootbox) ads::AdvertisementController::LoadLootbox();

  // The body is fixed now, at the end of the run, and kept under the child who played it; the
  // player id goes into the body when it is sent.
  const rest::StatisticData body = S::Data(0);
  const std::optional<int> player = signedInPlayerId ? signedInPlayerId() : std::nullopt;
  engine::Log::Info(fmt::format("{} !!!!!!!!!!!!! {} !!!{}", S::LessonGameDuration, S::TimeSpent(), body.spentTime));
  engine::PlayerPrefs::SetInt(ExerciseIdKey, body.exerciseId);
  if (!StatisticsOutbox::Append(body, player)) {
    engine::Log::Error("Statistics kept in memory: the outbox cannot be written");
    co_return;
  }
  // The outbox owns the run now: points scored from here on are a run of their own.
  S::ResetStatistic();
  co_await SendPendingAsync();
}

engine::Task<void> ServerRequests::SendPendingAsync() {
  if (sending_) co_return;
  sending_ = true;
  const std::uint64_t generation = generation_;
  bool retry = false;
  try {
    retry = co_await SendLoop(generation);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Statistics: sending the kept runs stopped: {}", e.what());
    retry = true;
  }
  if (generation != generation_) co_return;
  sending_ = false;
  if (retry) ScheduleRetry();
}

void ServerRequests::ScheduleRetry() {
  if (retryScheduled_) return;
  retryScheduled_ = true;
  const std::int64_t pause = retryPauseMs_;
  retryPauseMs_ = std::min(pause * 2, kLastRetryMs);
  engine::Log::Infof("Statistics: the kept runs are tried again in {} s", pause / 1000.0);
  RetryAfterPause(generation_, pause).Forget();
}

engine::Task<void> ServerRequests::RetryAfterPause(std::uint64_t generation, std::int64_t pauseMs) {
  co_await engine::Delay(pauseMs);
  if (generation != generation_) co_return;
  retryScheduled_ = false;
  // A send already under way schedules the next retry itself when it needs one.
  co_await SendPendingAsync();
}

engine::Task<bool> ServerRequests::SendLoop(std::uint64_t generation) {
  using Delivery = rest::RestClient::Delivery;
  if (StatisticsOutbox::Load().empty()) co_return false;
  // A post without the player's session would be refused: the sign-in sends again once it is set.
  if (!rest::RestClient::HasAuthorization()) {
    engine::Log::Info("Statistics kept for later: no session yet");
    co_return false;
  }
  std::optional<int> current;
  try {
    if (LessonStatistic::profileProvider) current = co_await LessonStatistic::profileProvider();
  } catch (const std::exception& e) {
    engine::Log::Warningf("Statistics: the player profile could not be had: {}", e.what());
  }
  if (generation != generation_) co_return false;
  if (!current) {
    engine::Log::Info("Statistics kept for later: no player profile");
    co_return true;
  }
  while (true) {
    const std::vector<PendingStatistic> entries = StatisticsOutbox::Load();
    // The signed-in player's oldest run; a run kept before its player was known goes with the
    // first session that sends it. Other players' runs wait for their own sign-in.
    auto mine = std::find_if(entries.begin(), entries.end(),
                             [&](const PendingStatistic& e) { return !e.playerId || *e.playerId == *current; });
    if (mine == entries.end()) {
      if (!entries.empty())
        engine::Log::Infof("Statistics: {} kept runs wait for their players to sign in", entries.size());
      co_return false;
    }
    PendingStatistic entry = *mine;
    if (!entry.playerId) {
      entry.playerId = current;
      StatisticsOutbox::Update(entry);
    }
    rest::StatisticData body = entry.body;
    body.playerId = *entry.playerId;
    const auto out = co_await rest::RestClient::PostForDeliveryAsync<rest::StatisticData, rest::NoData>(
        rest::ApiUrl::Statistics(), body);
    if (generation != generation_) co_return false;
    switch (out.delivery) {
      case Delivery::Taken:
        retryPauseMs_ = kFirstRetryMs;
        if (!StatisticsOutbox::Remove(entry.id)) {
          // Sending on would post the run again.
          engine::Log::Error("Statistics: a delivered run cannot be taken out of the outbox; sending stops");
          co_return false;
        }
        break;
      case Delivery::Rejected:
        engine::Log::Errorf("Statistics: the backend refused the run of lesson {} started {} of player {} for good "
                            "(HTTP {}: \"{}\"); it is dropped",
                            body.exerciseId, body.createdDate.value_or(""), body.playerId, out.httpStatus,
                            out.reply.message);
        if (!StatisticsOutbox::Remove(entry.id)) co_return false;
        break;
      case Delivery::Refused:
        if (++entry.refusals >= kMaxRefusals) {
          engine::Log::Errorf("Statistics: the backend refused the run of lesson {} started {} {} times ({}); it is "
                              "given up",
                              body.exerciseId, body.createdDate.value_or(""), entry.refusals, out.reply.message);
          if (!StatisticsOutbox::Remove(entry.id)) co_return false;
          break;
        }
        engine::Log::Warningf("Statistics kept for later: the backend answered \"{}\"", out.reply.status);
        StatisticsOutbox::Update(entry);
        co_return true;
      case Delivery::NotReached:
        engine::Log::Infof("Statistics kept for later: {} {}", out.reply.status, out.reply.message);
        co_return true;
    }
  }
}

}  // namespace core::lesson_stats
