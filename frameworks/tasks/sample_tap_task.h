#pragma once
// The sample task game of the task lesson: each level shows a few buttons; the one tagged
// "Right" solves it. Levels run through TaskLevels and the run is recorded through the lesson
// hooks; the final scene follows 1 s after the last level.
#include "engine/content/serialize.h"
#include "engine/ui/button.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_levels.h"
#include "frameworks/tasks/task_parent.h"

namespace frameworks::tasks {

class SampleTapTask : public TaskParent, public lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(SampleTapTask, TaskParent)

 public:
  static constexpr const char* RightTag = "Right";
  float levelDelay = 0.5f;
  TaskLevels levels;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // A button of the current level was pressed.
  void OnAnswer(bool right);

  void RegisterLessonStart() override { lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return static_cast<int>(levels.count()); }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override { lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight); }

  static void Reflect(engine::Reflector<SampleTapTask>& r);

 private:
  bool changing_ = false;  // a level change is running: presses wait for the next level
};

}  // namespace frameworks::tasks
