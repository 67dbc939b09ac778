/*
 * Runs a task's levels from first to last. Awake gathers and hides them and Start asks for the
 * first; from then on StartNextLevel closes input, sends OnLevelEnd and leaves the swap itself to
 * SwitchLevel on a timer. Subclasses steer this through the virtual hooks and report a solved
 * level with LevelSolved, which leads back to StartNextLevel. The flags levelChanging_ and
 * _complete let one request through at a time.
 */
#include "games/tasks/toolkit/level_task.h"

#include <utility>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "frameworks/tasks/level_randoms.h"
#include "frameworks/tasks/task_levels.h"
#include "frameworks/utility/timeout.h"

namespace games::tasks {

using core::lesson_stats::LessonStatistic;
using core::lesson_stats::ServerRequests;
using frameworks::utility::Timeout;

void LevelTask::Awake() {
  // First: the level randomizer reorders the task's children.
  BeforeLevels();
  randomHolder.ObjectInit(gameObject());
  randomHolder.Randomize();
  // Read only after the randomizer has run, because _levels keeps the child order found here.
  _levels = frameworks::tasks::LevelsBelow(gameObject());
  for (const auto& level : _levels)
    if (level) level->gameObject()->SetActive(false);
  if (counter) counter->Setup(static_cast<int>(_levels.size()));
  maxBal = static_cast<int>(_levels.size());
}

void LevelTask::Start() {
  if (ShufflesLevels()) {
    for (int i = 0; i < static_cast<int>(_levels.size()); ++i) {
      const int j = engine::Random::Range(0, i + 1);
      std::swap(_levels[i], _levels[j]);
    }
  }
  StartNextLevel();
}

void LevelTask::OnApplicationPause(bool) { LessonStatistic::SetLessonDurationWithEndLessonTime(); }

frameworks::tasks::LevelInTask* LevelTask::ActiveLevel() const {
  // The index is -1 until the first level shows, so callers must expect null.
  if (_activeLevelId < 0 || _activeLevelId >= static_cast<int>(_levels.size())) return nullptr;
  return _levels[_activeLevelId].get();
}

bool LevelTask::LevelChangingAbove(const engine::Component* c) {
  if (!c) return false;
  const LevelTask* task = c->GetComponentInParent<LevelTask>(true);
  return task && task->LevelChanging();
}

void LevelTask::StartNextLevel() {
  if (LevelChanging()) return;
  levelChanging_ = true;
  const bool first = _activeLevelId < 0;
  if (first) RegisterLessonStart();
  // The loop runs over a copy, so it stays valid if a handler causes _activeLevelEvents to change.
  const std::vector<engine::Ref<engine::Component>> events = _activeLevelEvents;
  for (const auto& c : events)
    if (auto* e = dynamic_cast<frameworks::tasks::ILevelEvent*>(c.get())) e->OnLevelEnd();

  const float hold = TransitionHold(first);
  if (hold >= 0) {
    inTransition = true;
    // Only the newest transition may lower the guard. If a timer set with serial 1 fires after a
    // second change has raised the count to 2, it leaves inTransition up for the second one's
    // timer.
    const int serial = ++transitionSerial_;
    auto lower = [self = engine::Ref<LevelTask>(this), serial] {
      if (self && self->transitionSerial_ == serial) self->inTransition = false;
    };
    if (hold == 0)
      lower();
    else
      Timeout::Set(this, hold, lower);
  }
  // The task may be gone when the timer fires, so the reference is tested before use.
  Timeout::Set(this, first ? 1.f : LevelEndDelay, [self = engine::Ref<LevelTask>(this)] {
    if (self) self->SwitchLevel();
  });
}

void LevelTask::SwitchLevel() {
  levelChanging_ = false;
  const int count = static_cast<int>(_levels.size());
  // Nothing is active on the first call, so this is skipped. With LastLevelKeeping the last level
  // stays on screen behind the ending and is not marked Completed.
  if (frameworks::tasks::LevelInTask* level = ActiveLevel(); level && (_activeLevelId != count - 1 || !LastLevelKeeping)) {
    level->Completed = true;
    level->gameObject()->SetActive(false);
  }
  // By default, three levels give a LastIndex of 2, so the fourth call ends the task. Without
  // levels it is -1, equal to the starting index, and the task ends on the first call.
  if (_activeLevelId >= LastIndex()) {
    if (PostsAtEnd()) RegisterLessonEnd();
    // From here on _complete keeps LevelChanging() true, although levelChanging_ was lowered
    // above.
    _complete = true;
    Timeout::Set(this, 1.f, [self = engine::Ref<LevelTask>(this)] {
      if (self) self->LoadFinalScene();
    });
    return;
  }
  ++_activeLevelId;
  _activeLevelEvents.clear();
  frameworks::tasks::LevelInTask* level = ActiveLevel();
  if (!level) {
    engine::Log::Error("LevelTask: level " + std::to_string(_activeLevelId) + " of " + gameObject()->name() + " is gone");
    return;
  }
  level->gameObject()->SetActive(true);
  levelStamp_.Take();
  for (frameworks::tasks::ILevelEvent* e : frameworks::tasks::TaskLevels::GatherEvents(level->gameObject()))
    _activeLevelEvents.emplace_back(dynamic_cast<engine::Component*>(e));
  const std::vector<engine::Ref<engine::Component>> events = _activeLevelEvents;
  for (const auto& c : events)
    if (auto* e = dynamic_cast<frameworks::tasks::ILevelEvent*>(c.get())) e->OnLevelStart();
  GatherItems(level->gameObject());
}

void LevelTask::LevelSolved() {
  // Without this test, a second solve during the change would score and light a star again.
  if (LevelChanging()) return;
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(true);
  if (counter) counter->Plus();
  StartNextLevel();
}

void LevelTask::PostLevel(bool showLootbox) {
  // Must come before the post, so that the record sent carries this level's start unless it
  // already held an earlier one.
  levelStamp_.ApplyToRecord();
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  ServerRequests::PostStatistics(showLootbox);
}

void LevelTask::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void LevelTask::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

void LevelTask::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void LevelTask::Reflect(engine::Reflector<LevelTask>& r) {
  r.Field("Counter", &LevelTask::counter);
  r.Field("LevelEndDelay", &LevelTask::LevelEndDelay);
  r.Field("LastLevelKeeping", &LevelTask::LastLevelKeeping);
}

}  // namespace games::tasks
