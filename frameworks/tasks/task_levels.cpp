/*
 * Steps through a task's levels and notifies their event components. Collect fills the list, Begin
 * opens the first level, and each Next closes the current one and opens its successor through
 * StartLevel. The index current_ is -1 before Begin and equals the level count after the last
 * level.
 */
#include "frameworks/tasks/task_levels.h"

#include "engine/async/awaitables.h"
#include "frameworks/tasks/level_randoms.h"

namespace frameworks::tasks {

void TaskLevels::Collect(engine::GameObject* task) {
  levels_ = LevelsBelow(task);
  events_.clear();
  current_ = -1;
}

// Null both before the first level and after the last: with three levels, for -1 and for 3.
LevelInTask* TaskLevels::Current() const {
  if (current_ < 0 || current_ >= static_cast<int>(levels_.size())) return nullptr;
  return levels_[current_].get();
}

std::vector<ILevelEvent*> TaskLevels::GatherEvents(engine::GameObject* level) {
  std::vector<ILevelEvent*> out;
  if (!level) return out;
  for (engine::Component* c : level->GetComponentsInChildren<engine::Component>(true))
    if (auto* e = dynamic_cast<ILevelEvent*>(c)) out.push_back(e);
  return out;
}

void TaskLevels::Begin() {
  if (levels_.empty()) return;
  for (size_t i = 1; i < levels_.size(); ++i)
    if (levels_[i]) levels_[i]->gameObject()->SetActive(false);
  StartLevel(0);
}

void TaskLevels::StartLevel(int index) {
  current_ = index;
  events_.clear();
  LevelInTask* level = Current();
  if (!level) return;
  level->gameObject()->SetActive(true);
  // Kept as component references, not interface pointers, so one destroyed later casts to null and
  // is skipped.
  for (ILevelEvent* e : GatherEvents(level->gameObject())) events_.emplace_back(dynamic_cast<engine::Component*>(e));
  // Copied first: a handler may change the level's objects.
  const std::vector<engine::Ref<engine::Component>> events = events_;
  for (const auto& c : events)
    if (auto* e = dynamic_cast<ILevelEvent*>(c.get())) e->OnLevelStart();
}

engine::Task<bool> TaskLevels::Next(float levelDelay) {
  const std::vector<engine::Ref<engine::Component>> events = events_;
  for (const auto& c : events)
    if (auto* e = dynamic_cast<ILevelEvent*>(c.get())) e->OnLevelEnd();
  // current_ stays on the old level during the wait, so callers must not overlap calls;
  // SampleTapTask guards this with its changing_ flag.
  if (levelDelay > 0) co_await engine::WaitForSeconds(levelDelay);
  if (LevelInTask* old = Current()) {
    old->Completed = true;
    old->gameObject()->SetActive(false);
  }
  const int next = current_ + 1;
  if (next >= static_cast<int>(levels_.size())) {
    // With three levels, leaving index 2 gives 3, which makes Current() null.
    current_ = next;
    events_.clear();
    co_return false;
  }
  StartLevel(next);
  co_return true;
}

}  // namespace frameworks::tasks
