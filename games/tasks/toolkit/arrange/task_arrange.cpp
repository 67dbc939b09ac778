/*
 * Collects a level's items and, after each pairing, reports the level solved once all of them are
 * placed.
 */
#include "games/tasks/toolkit/arrange/task_arrange.h"

namespace games::tasks {

KL_REGISTER(TaskArrange)

void TaskArrange::GatherItems(engine::GameObject* level) {
  _allArranged = false;
  _forCheck.clear();
  for (ArrangeItem* item : level->GetComponentsInChildren<ArrangeItem>(true)) _forCheck.emplace_back(item);
}

void TaskArrange::CheckTangramPieces() {
  // A level without items is not solved by this check, and a solved one is not reported twice.
  if (_allArranged || _forCheck.empty()) return;
  for (const auto& item : _forCheck)
    if (item && !item->Placed()) return;
  _allArranged = true;
  LevelSolved();
}

void TaskArrange::Reflect(engine::Reflector<TaskArrange>& r) { r.Field("DroppingShift", &TaskArrange::DroppingShift); }

}  // namespace games::tasks
