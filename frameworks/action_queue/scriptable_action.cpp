/*
 * Drives an action through its start, update and end slots. Execute waits _frameTime milliseconds
 * before each update until its own source is cancelled; tokenSource names the latest run, which
 * CancelAction reaches.
 */
#include "frameworks/action_queue/scriptable_action.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace frameworks::action_queue {

KL_REGISTER(SAGame)
KL_REGISTER(SAIntro)

void ScriptableAction::SetFrameTime(int milliseconds) {
  if (milliseconds > 10 && milliseconds <= 4999) _frameTime = milliseconds;
}

void ScriptableAction::CancelAction() { tokenSource->Cancel(); }

engine::Task<void> ScriptableAction::Execute() {
  engine::Ref<ScriptableAction> self(this);
  OnStartExecute();
  auto mine = std::make_shared<engine::CancellationSource>();
  tokenSource = mine;
  // Checked only between beats: a cancel 30 ms into a 100 ms beat still waits 70 ms and runs one
  // last update.
  while (!mine->IsCancellationRequested()) {
    co_await engine::Delay(_frameTime);
    // If the asset went away during the delay, the end slot is not called.
    if (!self) co_return;
    self->OnUpdateExecute();
  }
  self->OnEndExecute();
}

void SAGame::OnStartExecute() { engine::Log::Info("StartGame"); }
void SAGame::OnEndExecute() { engine::Log::Info("EndGame"); }
void SAGame::OnUpdateExecute() { engine::Log::Info("UpdateGame"); }

void SAIntro::OnStartExecute() { engine::Log::Info("StartIntro"); }
void SAIntro::OnEndExecute() { engine::Log::Info("EndIntro"); }
void SAIntro::OnUpdateExecute() { engine::Log::Info("UpdateIntro"); }

}  // namespace frameworks::action_queue
