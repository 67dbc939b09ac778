// A selection level without a right object can never be solved: every tap on it is wrong.
// Such a task is refused when it loads.
#include "engine/content/content_check.h"
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/select/select_item.h"
#include "games/tasks/toolkit/select/task_select.h"

namespace games::tasks {

namespace {

void CheckSelectLevel(const frameworks::tasks::LevelInTask& level, engine::ContentCheck& check) {
  bool inSelection = false;
  for (engine::GameObject* g = level.gameObject()->parent(); g && !inSelection; g = g->parent())
    inSelection = g->GetComponent<TaskSelect>() != nullptr;
  if (!inSelection) return;
  for (SelectItem* item : level.gameObject()->GetComponentsInChildren<SelectItem>(true))
    if (item->Required) return;
  check.Fail("", "the selection level \"" + level.gameObject()->name() +
                     "\" has nothing to find: none of its items is Required");
}

}  // namespace

KL_CONTENT_CHECK(frameworks::tasks::LevelInTask, CheckSelectLevel)

}  // namespace games::tasks
