#pragma once
// Tap-to-cycle: a level is solved when every picture shows its right frame. Levels are
// shuffled on the first frame.
#include <vector>

#include "games/tasks/toolkit/level_task.h"
#include "games/tasks/toolkit/switch/switch_item.h"

namespace games::tasks {

class TaskSwitch : public LevelTask {
  KL_COMPONENT(TaskSwitch, LevelTask)

 public:
  std::vector<engine::Ref<SwitchItem>> _forCheck;

  bool IsComplete() const { return _complete; }
  void SetIsComplete(bool v) { _complete = v; }
  bool inLoadNextLevel() const { return inTransition; }
  void CheckObjects();

  static void Reflect(engine::Reflector<TaskSwitch>&) {}

 protected:
  bool ShufflesLevels() const override { return true; }
  float TransitionHold(bool first) const override { return first ? 0.f : LevelEndDelay; }
  void GatherItems(engine::GameObject* level) override;
};

}  // namespace games::tasks
