/*
 * Gathers a level's pictures and, once all of them succeed, slides them and ends the level.
 */
#include "games/tasks/toolkit/switch/task_switch.h"

namespace games::tasks {

KL_REGISTER(TaskSwitch)

void TaskSwitch::GatherItems(engine::GameObject* level) {
  _forCheck.clear();
  for (SwitchItem* item : level->GetComponentsInChildren<SwitchItem>(true)) _forCheck.emplace_back(item);
}

void TaskSwitch::CheckObjects() {
  for (const auto& item : _forCheck)
    if (item && !item->Success) return;
  // A second pass, so no picture slides while a later one is still wrong.
  for (const auto& item : _forCheck)
    if (item) item->MoveUp();
  LevelSolved();
}

}  // namespace games::tasks
