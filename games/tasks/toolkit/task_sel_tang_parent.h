#pragma once
// The shared base of the selection and shape-fitting tasks: a wrong answer scores nothing and
// ends the level; an endless task plays one level per instance.
#include "games/tasks/toolkit/level_task.h"

class TaskSelTangParent : public games::tasks::LevelTask {
  KL_COMPONENT(TaskSelTangParent, games::tasks::LevelTask)

 public:
  float DroppingShift = 0.3f;

  void RegisterAnswer(bool isAnswerRight) override;
  // The level was failed: nothing scored, the run marked wrong, the next level follows.
  void WrongAnswer();
  void StartNextLevel() override = 0;

  static void Reflect(engine::Reflector<TaskSelTangParent>& r);

 protected:
  int LastIndex() override;
};
