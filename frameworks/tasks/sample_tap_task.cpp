/*
 * Runs a tapping game over the levels of a task. Awake randomizes, collects the levels and wires
 * their buttons; Start opens the first level. Each press is recorded, but only a right one moves
 * on, and after the last level the lesson is closed before the final scene loads.
 */
#include "frameworks/tasks/sample_tap_task.h"

#include "engine/async/awaitables.h"

namespace frameworks::tasks {

KL_REGISTER(SampleTapTask)

void SampleTapTask::Awake() {
  randomHolder.ObjectInit(gameObject());
  // Must precede Collect and the tag checks: each listener keeps its answer by value, so a later
  // tag change would go unnoticed.
  randomHolder.Randomize();
  levels.Collect(gameObject());
  for (const auto& level : levels.levels()) {
    for (engine::Button* b : level->GetComponentsInChildren<engine::Button>(true)) {
      engine::Ref<SampleTapTask> self(this);
      const bool right = b->CompareTag(RightTag);
      b->onClick.AddListener([self, right] {
        if (self) self->OnAnswer(right);
      });
    }
  }
}

void SampleTapTask::Start() {
  RegisterLessonStart();
  levels.Begin();
}

void SampleTapTask::OnApplicationPause(bool) { lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void SampleTapTask::OnAnswer(bool right) {
  if (changing_) return;
  RegisterAnswer(right);
  if (!right) return;
  // Set before the routine starts, so a second press cannot launch another Next while this one
  // waits out levelDelay.
  changing_ = true;
  StartRoutine([this]() -> engine::Task<void> {
    const bool more = co_await levels.Next(levelDelay);
    changing_ = false;
    if (more) co_return;
    co_await engine::WaitForSeconds(1);
    RegisterLessonEnd();
    LoadFinalScene();
  });
}

void SampleTapTask::Reflect(engine::Reflector<SampleTapTask>& r) { r.Field("levelDelay", &SampleTapTask::levelDelay); }

}  // namespace frameworks::tasks
