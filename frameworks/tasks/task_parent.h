#pragma once
// The root component of a task template. The start and replay controls hand it the scene's
// replay button, final scene and audio object before it wakes; when the task is done it calls
// LoadFinalScene, which fades it out and shows the final scene (or rebuilds an endless task).
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "frameworks/tasks/random_holder.h"

namespace frameworks::tasks {

class TaskParent : public engine::Behaviour {
  KL_COMPONENT(TaskParent, engine::Behaviour)

 public:
  TaskParent();

  bool isInfinite = false;
  RandomHolder randomHolder;  // content field "RandomHolder"; by default a LevelRandom then a TagRandom
  bool fadeGame = false;      // true: hidden at its end without a fade
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<engine::Transform> finalScene;
  engine::Ref<engine::Transform> audioPrefab;

  // Starts the end of the task and returns at once.
  void LoadFinalScene();
  engine::Task<void> LoadFinalSceneAsync();
  // Makes the replay button's ReplayGame hold this task as the one a replay destroys.
  void SetButton();

  static void Reflect(engine::Reflector<TaskParent>& r);
};

}  // namespace frameworks::tasks
