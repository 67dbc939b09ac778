#pragma once
// The root of a one-picture task without levels (painting, mosaic, palette painting): full
// score is one point, the lesson hooks have their standard bodies, and a pause or resume
// records the duration so far.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/i_task.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks {

class PictureTask : public frameworks::tasks::TaskParent,
                    public frameworks::lesson_hooks::ILessonStatsObservable,
                    public frameworks::tasks::ITask {
  KL_COMPONENT(PictureTask, frameworks::tasks::TaskParent)

 public:
  int maxBal = 1;

  void OnApplicationPause(bool) override { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }
  bool CheckTaskComplete() override { return true; }
  void RegisterLessonStart() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }
  void RegisterAnswer(bool isAnswerRight) override {
    frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
  }

  static void Reflect(engine::Reflector<PictureTask>&) {}

 protected:
  // The randomizers run and the lesson start is stamped; `maxBal` is one.
  void SetUpPicture() {
    randomHolder.ObjectInit(gameObject());
    randomHolder.Randomize();
    maxBal = 1;
    RegisterLessonStart();
  }
};

}  // namespace games::tasks
