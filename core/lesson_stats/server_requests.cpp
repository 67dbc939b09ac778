#include "core/lesson_stats/server_requests.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "core/rest/api_url.h"
#include "core/rest/rest_client.h"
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

  // The body is fixed now, at the end of the run; the player id is filled in when it is sent.
  const rest::StatisticData body = S::Data(0);
  engine::Log::Info(fmt::format("{} !!!!!!!!!!!!! {} !!!{}", S::LessonGameDuration, S::TimeSpent(), body.spentTime));
  engine::PlayerPrefs::SetInt(ExerciseIdKey, body.exerciseId);
  if (!StatisticsOutbox::Append(body)) {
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
  try {
    co_await SendLoop(generation);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Statistics: sending the kept runs stopped: {}", e.what());
  }
  if (generation == generation_) sending_ = false;
}

engine::Task<void> ServerRequests::SendLoop(std::uint64_t generation) {
  using Delivery = rest::RestClient::Delivery;
  while (true) {
    const std::vector<PendingStatistic> entries = StatisticsOutbox::Load();
    if (entries.empty()) co_return;
    PendingStatistic entry = entries.front();
    if (!entry.playerId) {
      std::optional<int> playerId;
      try {
        if (LessonStatistic::profileProvider) playerId = co_await LessonStatistic::profileProvider();
      } catch (const std::exception& e) {
        engine::Log::Warningf("Statistics: the player profile could not be had: {}", e.what());
      }
      if (generation != generation_) co_return;
      if (!playerId) {
        engine::Log::Info("Statistics kept for later: no player profile");
        co_return;
      }
      entry.playerId = playerId;
      StatisticsOutbox::Update(entry);
    }
    rest::StatisticData body = entry.body;
    body.playerId = *entry.playerId;
    const auto out = co_await rest::RestClient::PostForDeliveryAsync<rest::StatisticData, rest::NoData>(
        rest::ApiUrl::Statistics(), body);
    if (generation != generation_) co_return;
    switch (out.delivery) {
      case Delivery::Taken:
        if (!StatisticsOutbox::Remove(entry.id)) {
          // Sending on would post the run again.
          engine::Log::Error("Statistics: a delivered run cannot be taken out of the outbox; sending stops");
          co_return;
        }
        break;
      case Delivery::Refused:
        if (++entry.refusals >= kMaxRefusals) {
          engine::Log::Errorf("Statistics: the backend refused the run of lesson {} started {} {} times ({}); it is "
                              "given up",
                              body.exerciseId, body.createdDate.value_or(""), entry.refusals, out.reply.message);
          if (!StatisticsOutbox::Remove(entry.id)) co_return;
          break;
        }
        engine::Log::Warningf("Statistics kept for later: the backend answered \"{}\"", out.reply.status);
        StatisticsOutbox::Update(entry);
        co_return;
      case Delivery::NotReached:
        engine::Log::Infof("Statistics kept for later: {} {}", out.reply.status, out.reply.message);
        co_return;
    }
  }
}

}  // namespace core::lesson_stats
