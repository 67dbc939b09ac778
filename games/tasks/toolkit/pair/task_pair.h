#pragma once
// Pair matching: tap a picture, then its partner; a level is solved when every picture with a
// partner is matched.
#include <vector>

#include "games/tasks/toolkit/level_task.h"
#include "games/tasks/toolkit/pair/pair_item.h"

namespace games::tasks {

class TaskPair : public LevelTask {
  KL_COMPONENT(TaskPair, LevelTask)

 public:
  engine::Ref<PairItem> WaitPairing;
  std::vector<engine::Ref<PairItem>> _forCheck;

  // A picture of the level was pressed (not one already matched).
  void Pressed(PairItem* item);
  void CheckObjects();

  static void Reflect(engine::Reflector<TaskPair>&) {}

 protected:
  void GatherItems(engine::GameObject* level) override;
};

}  // namespace games::tasks
