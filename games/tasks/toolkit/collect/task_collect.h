#pragma once
// Tap-to-collect: the child taps the objects that belong together and presses check; a level
// is solved when exactly its required objects are selected. Every solved level is posted.
#include <vector>

#include "engine/core/game_object.h"
#include "games/tasks/toolkit/collect/collect_item.h"
#include "games/tasks/toolkit/level_task.h"

namespace games::tasks {

class TaskCollect : public LevelTask {
  KL_COMPONENT(TaskCollect, LevelTask)

 public:
  engine::Ref<engine::GameObject> _message1;  // wrong answer: the first child
  engine::Ref<engine::GameObject> _message2;  // right answer: the second child
  std::vector<engine::Ref<CollectItem>> _forCheck;

  bool _inTask() const { return inTransition; }
  // From the check button.
  void CheckObjects();
  // From the reset button: every selected item deselected.
  void Reset();
  void RegisterLessonEnd() override { PostLevel(false); }

  static void Reflect(engine::Reflector<TaskCollect>&) {}

 protected:
  void BeforeLevels() override;
  bool ShufflesLevels() const override { return true; }
  bool PostsAtEnd() const override { return false; }
  float TransitionHold(bool) const override { return LevelEndDelay + 1; }
  void GatherItems(engine::GameObject* level) override;

 private:
  bool checking_ = false;  // a check's message is on its way
  engine::Task<void> ShowMessage(engine::Ref<engine::GameObject> message);
};

}  // namespace games::tasks
