/*
 * Closes a lesson that has a single right answer, and shows a hint for a short time. PostFullScore
 * fills the shared lesson statistic and posts it, PostFullScoreAndEndParent adds the step to the
 * final scene, and FlashHint is a separate routine that touches no score.
 */
#include "games/tasks/paint/full_score_end.h"

#include "core/animation_tasks/sequence/fade.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks {

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;
using core::lesson_stats::LessonStatistic;

void PostFullScore() {
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(true);
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  // Posted last, once score, result and duration are all set.
  core::lesson_stats::ServerRequests::PostStatistics(true);
}

void PostFullScoreAndEndParent(engine::GameObject* part) {
  PostFullScore();
  engine::GameObject* parent = part->parent();
  // A missing parent or TaskParent is only logged; the score has been posted by then.
  auto* task = parent ? parent->GetComponent<frameworks::tasks::TaskParent>() : nullptr;
  if (task)
    task->LoadFinalScene();
  else
    engine::Log::Error(part->name() + ": no TaskParent on its parent to show the final scene");
}

engine::Task<void> FlashHint(engine::Ref<engine::GameObject> hint, float hold, std::optional<engine::AnimationCurve> curve) {
  if (!hint) co_return;
  hint->SetActive(true);
  co_await Fade(engine::Ref<engine::Component>(hint->transform()), Mode::In, curve).RunTask();
  co_await engine::WaitForSeconds(hold);
  // The hint can be destroyed during the waits, so it is tested again before its transform is
  // used.
  if (!hint) co_return;
  co_await Fade(engine::Ref<engine::Component>(hint->transform()), Mode::Out, curve).RunTask();
  if (hint) hint->SetActive(false);
}

}  // namespace games::tasks
