#pragma once
// The level changes of a task game: the levels below the task in hierarchy order (read after
// the randomizers ran), one shown at a time. Leaving a level tells its event components
// (gathered when it started) OnLevelEnd; after the level delay it is marked Completed and
// hidden, the next one is shown and its event components, gathered anew with inactive ones,
// get OnLevelStart in hierarchy order.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "frameworks/tasks/level_event.h"
#include "frameworks/tasks/level_in_task.h"

namespace frameworks::tasks {

class TaskLevels {
 public:
  // Collects the levels below `task`, inactive ones included.
  void Collect(engine::GameObject* task);
  // Hides every level but the first and starts the first; nothing without levels.
  void Begin();
  // Ends the current level and, after `levelDelay` game seconds, starts the next. Completes with
  // false when the level left was the last (it is still marked Completed and hidden).
  // Run it as a routine of the component that holds these levels, so it ends with it.
  engine::Task<bool> Next(float levelDelay);

  int currentIndex() const { return current_; }
  LevelInTask* Current() const;
  size_t count() const { return levels_.size(); }
  const std::vector<engine::Ref<LevelInTask>>& levels() const { return levels_; }

  // Every component below the level that implements ILevelEvent, inactive ones included.
  static std::vector<ILevelEvent*> GatherEvents(engine::GameObject* level);

 private:
  void StartLevel(int index);
  std::vector<engine::Ref<LevelInTask>> levels_;
  std::vector<engine::Ref<engine::Component>> events_;  // of the current level
  int current_ = -1;
};

}  // namespace frameworks::tasks
