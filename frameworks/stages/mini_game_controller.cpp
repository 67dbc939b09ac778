/*
 * Runs a mini-game from intro to outro as one coroutine. Awake gathers the intro, the stages of
 * the first active GameStages object and the outro; Start launches Run, which awaits the intro,
 * then PlayStage for one stage after another, and finally opens the outro. Failures travel as
 * exceptions up to the handler in Start, which logs them and ends the run. Statistics are written
 * between these steps, so the order of the calls in Run decides what gets recorded.
 */
#include "frameworks/stages/mini_game_controller.h"

#include <exception>
#include <stdexcept>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "frameworks/stages/answer_popup.h"
#include "frameworks/stages/game_stages.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameController)

namespace {
using core::lesson_stats::LessonStatistic;

// Active by its own flags up to `root`: during the wake of a fresh copy the hierarchy flags of
// the children are not settled yet, so "active" is judged by the objects' own switches.
bool ActiveBelow(const engine::GameObject* g, const engine::GameObject* root) {
  // A switched-off object anywhere from g up to root makes the answer false; a chain that never
  // meets root is judged up to its top.
  for (; g; g = g->parent()) {
    if (!g->activeSelf()) return false;
    if (g == root) return true;
  }
  return true;
}

engine::Task<void> RequireStage(MiniGameStage* stage) {
  if (!stage) throw std::runtime_error("a stage of the mini-game is gone");
  co_return;
}
}  // namespace

void MiniGameController::Awake() {
  engine::GameObject* root = gameObject();
  intro_ = root->GetComponentInChildren<MiniGameIntro>(true);
  GameStages* stages = nullptr;
  for (GameStages* s : root->GetComponentsInChildren<GameStages>(true))
    if (ActiveBelow(s->gameObject(), root)) {
      stages = s;
      break;
    }
  if (!stages) {
    engine::Log::Error("MiniGameController: \"" + name() + "\" has no active GameStages object");
    return;
  }
  for (MiniGameStage* s : stages->GetMiniGameStages()) miniGameStages_.emplace_back(s);
  // Set even when the list is empty: a GameStages object without stages gives a run of no stages,
  // while a missing one stops Run after the intro.
  stagesFound_ = true;
  outro_ = root->GetComponentInChildren<MiniGameOutro>(true);
}

void MiniGameController::Start() {
  StartRoutine([this]() -> engine::Task<void> {
    try {
      co_await Run();
    } catch (const std::exception& e) {
      engine::Log::Errorf("MiniGameController: the run stopped: {}", e.what());
    }
  });
}

void MiniGameController::SetElementsActive(bool active) {
  for (auto& element : miniGameElements)
    if (engine::GameObject* g = element.get()) g->SetActive(active);
}

engine::Task<void> MiniGameController::Run() {
  MiniGameIntro* intro = intro_.get();
  if (!intro) throw std::runtime_error("the template has no MiniGameIntro");
  intro->gameObject()->SetActive(true);
  intro->BeginStartAnimation();
  co_await intro->WaitForStartAnimationsComplete();
  intro->PlayIntroAudio();
  co_await intro->WaitForStageComplete();
  intro->BeginEndAnimation();
  co_await intro->WaitForEndAnimationsComplete();
  intro->gameObject()->SetActive(false);

  LessonStatistic::SetStartLessonTime();
  SetElementsActive(true);
  if (!stagesFound_) throw std::runtime_error("the template has no active GameStages object");
  // A copy: the list may change under a stage's await.
  const std::vector<engine::Ref<MiniGameStage>> stages = miniGameStages_;
  for (const auto& stage : stages) {
    if (!stage) {
      // Content took the stage away before its turn; the child goes on with the rest.
      engine::Log::Warning("MiniGameController: a stage was destroyed before its turn and is skipped");
      continue;
    }
    co_await PlayStage(stage);
  }
  SetElementsActive(false);

  LessonStatistic::SetLessonDurationWithEndLessonTime();
  // Posted before the outro is looked up, so a missing outro does not hold the statistics back.
  core::lesson_stats::ServerRequests::PostStatistics(true);

  MiniGameOutro* outro = outro_.get();
  if (!outro) throw std::runtime_error("the template has no MiniGameOutro");
  outro->gameObject()->SetActive(true);
  outro->BeginStartAnimation();
  runFinished_ = true;
}

engine::Task<void> MiniGameController::PlayStage(engine::Ref<MiniGameStage> stage) {
  // The delay is counted in whole milliseconds: 0.3 seconds becomes 300.
  co_await engine::Delay(static_cast<int64_t>(transitionDelay * 1000));
  // The delay leaves time for the stage to be destroyed. One lost now ends the whole run through
  // the exception, whereas Run skips one that was gone before its turn.
  co_await RequireStage(stage.get());
  stage->gameObject()->SetActive(true);
  stage->BeginStartAnimation();
  co_await stage->WaitForStartAnimationsComplete();
  const bool result = co_await stage->WaitForStageComplete();
  // The point is recorded before the popup is awaited; a false result records nothing.
  if (result) LessonStatistic::SetScore(1);
  if (stage->hasScorePoint) co_await MiniGameAnswerPopup::ShowResultPopup(result);
  // The popup wait is another moment in which the stage can vanish.
  co_await RequireStage(stage.get());
  stage->BeginEndAnimation();
  co_await stage->WaitForEndAnimationsComplete();
  co_await RequireStage(stage.get());
  stage->gameObject()->SetActive(false);
}

void MiniGameController::Reflect(engine::Reflector<MiniGameController>& r) {
  r.Field("transitionDelay", &MiniGameController::transitionDelay)
      .Field("miniGameElements", &MiniGameController::miniGameElements)
      .Field("intro", &MiniGameController::intro_)
      .Field("outro", &MiniGameController::outro_);
}

}  // namespace frameworks::stages
