#include "core/lesson_stats/server_requests.h"

#include <exception>
#include <optional>

#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/rest/api_url.h"
#include "core/rest/rest_client.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace core::lesson_stats {

void ServerRequests::PostStatistics(bool showLootbox) { PostStatisticsAsync(showLootbox).Forget(); }

void ServerRequests::Release(std::uint64_t run) {
  if (postingRun_ == run) postingRun_ = 0;
}

engine::Task<void> ServerRequests::PostStatisticsAsync(bool showLootbox) {
  using S = LessonStatistic;
  if (S::ScoreNull()) co_return;
  const std::uint64_t run = S::RunId();
  if (postingRun_ == run) {
    engine::Log::Info("Statistics not sent: this run is already being sent");
    co_return;
  }
  if (!S::HasStart) {  // only when the values were written by hand
    engine::Log::Warning("Statistics not sent: the run has no start");
    co_return;
  }
  if (showLootbox) ads::AdvertisementController::LoadLootbox();
  postingRun_ = run;

  std::optional<int> playerId;
  try {
    if (S::profileProvider) playerId = co_await S::profileProvider();
  } catch (const std::exception& e) {
    engine::Log::Warningf("Statistics: the player profile could not be had: {}", e.what());
  }
  if (!playerId) {
    engine::Log::Info("Statistics not sent: no player profile");
    Release(run);
    co_return;
  }
  if (S::RunId() != run || S::ScoreNull()) {
    engine::Log::Info("Statistics not sent: a new run began meanwhile");
    Release(run);
    co_return;
  }

  const rest::StatisticData body = S::Data(*playerId);
  engine::Log::Info(fmt::format("{} !!!!!!!!!!!!! {} !!!{}", S::LessonGameDuration, S::TimeSpent(), body.spentTime));
  engine::PlayerPrefs::SetInt(ExerciseIdKey, body.exerciseId);

  rest::Jsend<rest::NoData> reply;
  bool failed = false;
  try {
    reply = co_await rest::RestClient::PostAsync<rest::StatisticData, rest::NoData>(rest::ApiUrl::Statistics(), body);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Statistics post failed: {}", e.what());
    failed = true;
  }
  Release(run);
  if (failed || reply.status != rest::RestClient::SuccessStatus) co_return;
  // Points added while the reply was on its way, or a new run, stay for the next post.
  if (S::RunId() == run && S::Score == body.score && S::IsRight == body.isRight)
    S::ResetStatistic();
  else
    engine::Log::Info("Statistics sent; the values recorded since are kept");
}

}  // namespace core::lesson_stats
