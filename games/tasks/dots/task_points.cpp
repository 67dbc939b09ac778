/*
 * Grows a line through the dots as they are tapped in order and ends the lesson after the last.
 * Waking counts the dots that will be shown; DrawLine raises ActiveNumber, which the dots read to
 * tell whose turn it is, and starts one segment. When ActiveNumber reaches the count, timers show
 * the picture after 1 s and finish the task 2 s later.
 */
#include "games/tasks/dots/task_points.h"

#include <algorithm>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/dots/points_point.h"

namespace games::tasks::dots {

KL_REGISTER(TaskPoints)

using core::lesson_stats::LessonStatistic;
using core::lesson_stats::ServerRequests;
using frameworks::utility::Timeout;

void TaskPoints::Awake() {
  // Dots switched off below the controller are not counted (the hierarchy may still be waking).
  _drawPointsMax = 0;
  for (PointsPoint* dot : gameObject()->GetComponentsInChildren<PointsPoint>(true)) {
    bool shown = true;
    // Walks from the dot up to, but not including, the controller; one switched-off object on the
    // way leaves the dot out. Too high a count would keep the task from ending.
    for (engine::Transform* t = dot->transform(); t && t != transform(); t = t->parent())
      shown = shown && t->gameObject()->activeSelf();
    if (shown) ++_drawPointsMax;
  }
  if (Object) Object->gameObject()->SetActive(false);
  if (!Lines) engine::Log::Error("TaskPoints: " + gameObject()->name() + " has no line to draw");
  RegisterLessonStart();
}

void TaskPoints::OnApplicationPause(bool) { LessonStatistic::SetLessonDurationWithEndLessonTime(); }

void TaskPoints::DrawLine(PointsPoint* point) {
  if (!point || _complete) return;
  if (FirstGuide && FirstGuide->activeSelf()) FirstGuide->SetActive(false);
  const int n = ++ActiveNumber;
  if (Lines) {
    Lines->setPositionCount(n);
    // For the third dot, n = 3, the new vertex is 2 and grows from vertex 1. For the first dot
    // both indexes are 0, so that vertex slides from where it stands.
    const engine::Vector3 from = Lines->GetPosition(std::max(n - 2, 0));
    engine::Vector3 to = point->transform()->position();
    to.z -= 1;
    const int index = n - 1;
    // Each segment grows on its own: a quick next tap starts from where this vertex is then.
    StartRoutine([this, from, to, index]() -> engine::Task<void> {
      constexpr float kDuration = 0.5f;
      for (float t = 0; t < kDuration;) {
        co_await engine::NextFrame();
        // The line may have gone or lost this vertex during the wait.
        if (!Lines || index >= Lines->positionCount()) co_return;
        t += static_cast<float>(engine::Time::deltaTime());
        // At 0.25 s the vertex is half way; the last step writes the target itself, so a long
        // frame cannot overshoot.
        Lines->SetPosition(index, t >= kDuration ? to : from + (to - from) * (t / kDuration));
      }
    });
  }
  if (n < _drawPointsMax) return;
  _complete = true;
  if (Lines) Lines->loop = true;
  // This wait is longer than the 0.5 s growth of the last segment, which leaves it time to arrive
  // before the picture shows.
  Timeout::Set(this, 1.f, [self = engine::Ref<TaskPoints>(this)] {
    if (!self) return;
    if (self->Object) self->Object->gameObject()->SetActive(true);
    Timeout::Set(self.get(), 2.f, [self] {
      if (self) self->Finish();
    });
  });
}

void TaskPoints::Finish() {
  if (Lines) Lines->setEnabled(false);
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(true);
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  ServerRequests::PostStatistics(true);
  LoadFinalScene();
}

void TaskPoints::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void TaskPoints::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

void TaskPoints::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void TaskPoints::Reflect(engine::Reflector<TaskPoints>& r) {
  r.Field("ActiveNumber", &TaskPoints::ActiveNumber);
  r.Field("PointSecondColor", &TaskPoints::PointSecondColor);
  r.Field("Lines", &TaskPoints::Lines);
  r.Field("Object", &TaskPoints::Object);
  r.Field("FirstGuide", &TaskPoints::FirstGuide);
}

}  // namespace games::tasks::dots
