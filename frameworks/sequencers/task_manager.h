#pragma once
// The task sequence: runs the ITask components below it one at a time, each change covered by
// the fade. CheckTask is for a scene's button or animation event.
#include <vector>

#include "engine/core/component.h"
#include "frameworks/sequencers/anim_fade.h"
#include "frameworks/sequencers/i_task.h"

namespace frameworks::sequencers {

class TaskManager : public engine::Behaviour {
  KL_COMPONENT(TaskManager, engine::Behaviour)

 public:
  int startTaskId = 0;
  bool startFromActiveTask = false;
  float taskEndDelay = 1.0f;
  engine::Ref<AnimFade> fade;
  std::vector<engine::Ref<engine::Component>> _tasks;  // each an ITask
  int _currentTaskId = -1;

  static TaskManager* Instance() { return Registered().get(); }
  // Shows or hides the task's object when the task is a component.
  static void TaskSetActive(ITask* task, bool value);

  void Awake() override;
  void Start() override;
  // True when the current task is finished and the change to the next one is scheduled; false
  // for an unfinished task, and while a change is already on its way.
  bool CheckTask();
  void CheckTaskFromContent() { CheckTask(); }
  bool changePending() const { return changePending_; }

  static void Reflect(engine::Reflector<TaskManager>& r);

 private:
  ITask* TaskAt(int index) const;
  void NextTask();
  bool changePending_ = false;
  static engine::Ref<TaskManager>& Registered();
};

}  // namespace frameworks::sequencers
