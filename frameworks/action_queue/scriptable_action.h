#pragma once
// An action as a data asset: it starts, is updated on a real-time beat until it is told to end,
// then ends. The running action is the one a cancel reaches.
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/content/assets.h"

namespace frameworks::action_queue {

class ScriptableAction : public engine::ScriptableObject {
  KL_ASSET(ScriptableAction, engine::ScriptableObject)

 public:
  static int FrameTime() { return _frameTime; }
  // Accepted when 10 < milliseconds <= 4999; other values leave the beat alone.
  static void SetFrameTime(int milliseconds);
  // Ends the running action after its current beat.
  static void CancelAction();

  // One run of the action; completes after its end slot.
  engine::Task<void> Execute();

  virtual void OnStartExecute() {}
  virtual void OnEndExecute() {}
  virtual void OnUpdateExecute() {}

  static void Reflect(engine::Reflector<ScriptableAction>&) {}

 private:
  static inline int _frameTime = 100;
  // The running action's source; each run keeps its own, so a cancel meant for an earlier run
  // never ends a later one and a later one's source never revives an earlier one.
  static inline std::shared_ptr<engine::CancellationSource> tokenSource = std::make_shared<engine::CancellationSource>();
};

// Writes "StartGame", "UpdateGame" and "EndGame".
class SAGame : public ScriptableAction {
  KL_ASSET(SAGame, ScriptableAction)

 public:
  void OnStartExecute() override;
  void OnEndExecute() override;
  void OnUpdateExecute() override;
  static void Reflect(engine::Reflector<SAGame>&) {}
};

// Writes "StartIntro", "UpdateIntro" and "EndIntro".
class SAIntro : public ScriptableAction {
  KL_ASSET(SAIntro, ScriptableAction)

 public:
  void OnStartExecute() override;
  void OnEndExecute() override;
  void OnUpdateExecute() override;
  static void Reflect(engine::Reflector<SAIntro>&) {}
};

}  // namespace frameworks::action_queue
