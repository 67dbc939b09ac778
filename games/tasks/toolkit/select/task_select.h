#pragma once
// Selection: every right object of the level is to be found; one wrong tap fails the level.
#include <vector>

#include "games/tasks/toolkit/select/select_item.h"
#include "games/tasks/toolkit/task_sel_tang_parent.h"

namespace games::tasks {

class TaskSelect : public TaskSelTangParent {
  KL_COMPONENT(TaskSelect, TaskSelTangParent)

 public:
  int CountingChecks = 10;  // stars per level, one per find; 0: a star per solved level
  std::vector<engine::Ref<SelectItem>> _forCheck;

  void StartNextLevel() override;
  void CheckObjects();
  void Fail();

  static void Reflect(engine::Reflector<TaskSelect>& r);

 protected:
  void GatherItems(engine::GameObject* level) override;
};

}  // namespace games::tasks
