#pragma once
// A list of actions run in order, and the launcher that holds the one current queue.
#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "frameworks/action_queue/scriptable_action.h"

namespace frameworks::action_queue {

class SAQueue : public engine::ScriptableObject {
  KL_ASSET(SAQueue, engine::ScriptableObject)

 public:
  std::vector<engine::Ref<ScriptableAction>> actions;

  // Runs the list; started without waiting. A run still going is cancelled first, and the new
  // run begins once the old one has ended.
  void Activate();
  engine::Task<void> ActivateAsync();
  // Stops the run after the running action ends.
  void CancelMe();
  void Cancel() { ScriptableAction::CancelAction(); }
  void AddScriptableAction(ScriptableAction* action) { actions.emplace_back(action); }
  void ClearScriptableAction() { actions.clear(); }
  int GetActionsCount() const { return static_cast<int>(actions.size()); }
  bool running() const { return run_ && !run_->done; }

  static void Reflect(engine::Reflector<SAQueue>& r);

 private:
  struct Run {
    engine::CancellationSource source;
    bool done = false;
  };
  std::shared_ptr<Run> run_;
};

class QueueLauncher {
 public:
  static void SetThisQueue(SAQueue* queue);
  static void ActivateQueue();
  static void CancelQueue();
  static void CancelAction() { ScriptableAction::CancelAction(); }
  static SAQueue* Current() { return Queue().get(); }

 private:
  static engine::Ref<SAQueue>& Queue();
};

}  // namespace frameworks::action_queue
