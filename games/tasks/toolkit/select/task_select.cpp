/*
 * Turns the state of the level's items into its outcome. A right tap leads to CheckObjects, which
 * moves on once no gathered item lacks Success; a wrong tap leads to Fail, which locks the items
 * and hands over to WrongAnswer. CountingChecks decides whether stars count finds or solved
 * levels.
 */
#include "games/tasks/toolkit/select/task_select.h"

#include "core/lesson_stats/lesson_statistic.h"

namespace games::tasks {

KL_REGISTER(TaskSelect)

using core::lesson_stats::LessonStatistic;

void TaskSelect::StartNextLevel() { LevelTask::StartNextLevel(); }

void TaskSelect::GatherItems(engine::GameObject* level) {
  // The fresh bar comes with the new level, so the finds of the one left stay lit until it goes.
  if (CountingChecks != 0 && counter) counter->Setup(CountingChecks);
  _forCheck.clear();
  for (SelectItem* item : level->GetComponentsInChildren<SelectItem>(true)) _forCheck.emplace_back(item);
}

void TaskSelect::CheckObjects() {
  if (LevelChanging()) return;
  // Placed before the search for open items, so the level's last find lights its star too.
  if (CountingChecks != 0 && counter) counter->Plus();
  for (const auto& item : _forCheck)
    if (item && !item->Success) return;
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(true);
  if (CountingChecks == 0 && counter) counter->Plus();
  StartNextLevel();
}

void TaskSelect::Fail() {
  if (LevelChanging()) return;
  for (const auto& item : _forCheck) {
    if (!item) continue;
    // With Required off and Fail on, a later tap on the item returns before any flash or
    // vibration.
    item->Required = false;
    item->Fail = true;
  }
  WrongAnswer();
}

void TaskSelect::Reflect(engine::Reflector<TaskSelect>& r) { r.Field("CountingChecks", &TaskSelect::CountingChecks); }

}  // namespace games::tasks
