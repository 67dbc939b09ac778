/*
 * A press enlarges the button and changes the task's time; the release shrinks it back.
 */
#include "games/tasks/clock/clock_change.h"

#include "games/tasks/clock/task_clock.h"

namespace games::tasks::clock {

KL_REGISTER(ClockChange)

void ClockChange::Awake() { _anim.emplace(this, true); }

void ClockChange::OnMouseDown() {
  if (_anim) _anim->Scale(1.f, 1.2f, 0.2f);
  if (TaskClock* task = TaskClock::Instance.get()) {
    // The change comes first so that the check sees the new time. With no current task the button
    // only animates.
    task->ChangeClock(Change, Add);
    task->CheckClock();
  }
}

void ClockChange::OnMouseUp() {
  if (_anim) _anim->Scale(1.2f, 1.f, 0.2f);
}

void ClockChange::Reflect(engine::Reflector<ClockChange>& r) {
  r.Field("Change", &ClockChange::Change);
  r.Field("Add", &ClockChange::Add);
}

}  // namespace games::tasks::clock
