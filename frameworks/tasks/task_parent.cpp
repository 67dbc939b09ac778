/*
 * Carries a task from its last answer to what follows. LoadFinalScene starts EndOfTask without
 * waiting; it hides the task, then either has ReplayGame rebuild an endless one or shows the final
 * scene and the replay button. SetButton must have run beforehand, so that the replay knows which
 * task to destroy.
 */
#include "frameworks/tasks/task_parent.h"

#include <memory>

#include "core/animation_tasks/sequence/fade.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/tasks/level_randoms.h"
#include "frameworks/tasks/replay_game.h"
#include "frameworks/tasks/task_scene_hooks.h"

namespace frameworks::tasks {

KL_REGISTER(TaskParent)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

namespace {

engine::Task<void> EndOfTask(engine::Ref<TaskParent> task) {
  if (!task->fadeGame) co_await Fade(engine::Ref<engine::Component>(task.get()), Mode::Out).RunTask();
  if (!task) co_return;  // destroyed during its fade-out: nothing is shown
  // Only hidden here: ReplayGame destroys it through cacheGamePrefab when a replay runs.
  task->gameObject()->SetActive(false);

  if (task->isInfinite) {
    ReplayGame* replay = task->replayButton ? task->replayButton->GetComponent<ReplayGame>() : nullptr;
    if (replay)
      replay->Replay();
    else
      engine::Log::Error("TaskParent: an endless task has no replay button with ReplayGame to rebuild it");
    // Replay destroys the task it holds, so the task is not touched after that call.
    co_return;
  }

  // Copied out because the replay button becomes visible below, and a press can destroy the task
  // while the final scene is still fading in.
  const engine::Ref<engine::Transform> finalScene = task->finalScene;
  const engine::Ref<engine::Transform> replayButton = task->replayButton;
  engine::GameObject* audio = task->audioPrefab ? task->audioPrefab->gameObject() : nullptr;
  if (finalScene) finalScene->gameObject()->SetActive(true);
  TaskSceneHooks::InGame(audio, false);
  TaskSceneHooks::StartFinalAudio(audio);
  if (replayButton) {
    // Activating the button also runs ReplayGame::OnEnable, which plays the end particles.
    replayButton->gameObject()->SetActive(true);
    Fade(engine::Ref<engine::Component>(replayButton.get()), Mode::In).RunTask().Forget();
  }
  // Awaited so that the lootbox offer follows the fade; without a final scene the offer comes at
  // once.
  if (finalScene) co_await Fade(engine::Ref<engine::Component>(finalScene.get()), Mode::In).RunTask();
  TaskSceneHooks::OfferLootbox();
}

}  // namespace

TaskParent::TaskParent() {
  randomHolder.randoms.push_back(std::make_shared<LevelRandom>());
  randomHolder.randoms.push_back(std::make_shared<TagRandom>());
}

void TaskParent::LoadFinalScene() { LoadFinalSceneAsync().Forget(); }

engine::Task<void> TaskParent::LoadFinalSceneAsync() { return EndOfTask(engine::Ref<TaskParent>(this)); }

// Call it after replayButton is assigned; otherwise it only logs a warning and ReplayGame keeps
// its previous task reference.
void TaskParent::SetButton() {
  if (!replayButton) {
    engine::Log::Warning("TaskParent: no replay button to hold the task");
    return;
  }
  if (ReplayGame* replay = replayButton->GetComponent<ReplayGame>())
    replay->cacheGamePrefab = this;
  else
    engine::Log::Error("TaskParent: the replay button carries no ReplayGame");
}

void TaskParent::Reflect(engine::Reflector<TaskParent>& r) {
  r.Field("isInfinite", &TaskParent::isInfinite);
  r.Field("RandomHolder", &TaskParent::randomHolder);
  r.Field("fadeGame", &TaskParent::fadeGame);
  r.Field("replayButton", &TaskParent::replayButton);
  r.Field("finalScene", &TaskParent::finalScene);
  r.Field("audioPrefab", &TaskParent::audioPrefab);
  r.Method("LoadFinalScene", &TaskParent::LoadFinalScene);
}

}  // namespace frameworks::tasks
