/*
 * Scores an answer as 1 or 0, and lets a wrong one end the level.
 */
#include "games/tasks/toolkit/task_sel_tang_parent.h"

#include "core/lesson_stats/lesson_statistic.h"

using core::lesson_stats::LessonStatistic;

void TaskSelTangParent::RegisterAnswer(bool isAnswerRight) {
  LessonStatistic::SetScore(isAnswerRight ? 1 : 0);
  LessonStatistic::SetRight(isAnswerRight);
}

void TaskSelTangParent::WrongAnswer() {
  // A further wrong answer during the change must not start another level.
  if (LevelChanging()) return;
  LessonStatistic::SetScore(0);
  LessonStatistic::SetRight(false);
  StartNextLevel();
}

int TaskSelTangParent::LastIndex() {
  // Endless play overwrites maxBal with 1, so the last index is 0.
  if (isInfinite) maxBal = 1;
  return maxBal - 1;
}

void TaskSelTangParent::Reflect(engine::Reflector<TaskSelTangParent>& r) {
  r.Field("DroppingShift", &TaskSelTangParent::DroppingShift);
}
