#pragma once
// Drag-into-sockets: a level is solved when every item sits on one of its required sockets.
#include <vector>

#include "games/tasks/toolkit/arrange/arrange_item.h"
#include "games/tasks/toolkit/level_task.h"

namespace games::tasks {

class TaskArrange : public LevelTask {
  KL_COMPONENT(TaskArrange, LevelTask)

 public:
  float DroppingShift = 0.3f;
  bool _allArranged = false;
  std::vector<engine::Ref<ArrangeItem>> _forCheck;

  bool AllArranged() const { return _allArranged; }
  void CheckTangramPieces();

  static void Reflect(engine::Reflector<TaskArrange>& r);

 protected:
  void GatherItems(engine::GameObject* level) override;
};

}  // namespace games::tasks
