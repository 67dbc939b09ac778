#pragma once
// The level flow the level games share: levels below the task shown one at a time, the lesson
// start stamped when the first level is asked for, a star per solved level, and at the end the
// statistics posted and the final scene shown 1 s later. Each game adds its own rule of play.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/i_task.h"
#include "frameworks/tasks/level_in_task.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/toolkit/counter.h"
#include "games/tasks/toolkit/level_stamp.h"

namespace games::tasks {

class LevelTask : public frameworks::tasks::TaskParent,
                  public frameworks::lesson_hooks::ILessonStatsObservable,
                  public frameworks::tasks::ITask {
  KL_COMPONENT(LevelTask, frameworks::tasks::TaskParent)

 public:
  engine::Ref<Counter> counter;  // the star bar, optional
  float LevelEndDelay = 1;
  bool LastLevelKeeping = false;

  bool _complete = false;
  std::vector<engine::Ref<frameworks::tasks::LevelInTask>> _levels;
  int _activeLevelId = -1;
  std::vector<engine::Ref<engine::Component>> _activeLevelEvents;
  int maxBal = 0;
  // A level change is running: the games refuse input while it is raised.
  bool inTransition = false;

  // From a StartNextLevel until the next level shows, and for good once the task has ended:
  // every tap and answer is ignored, so a quick second one can neither skip a level nor
  // change the verdict of the level just left.
  bool LevelChanging() const { return levelChanging_ || _complete; }
  // The level change of the task above `c`, if any (false without a task).
  static bool LevelChangingAbove(const engine::Component* c);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  virtual void StartNextLevel();
  frameworks::tasks::LevelInTask* ActiveLevel() const;

  bool CheckTaskComplete() override { return _complete; }
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<LevelTask>& r);

 protected:
  // Before the randomizers run and the levels are gathered (the tap-to-collect messages are taken here).
  virtual void BeforeLevels() {}
  // The level order is shuffled on the first frame.
  virtual bool ShufflesLevels() const { return false; }
  // The end posts with the lootbox offer; false: the game posted per level already.
  virtual bool PostsAtEnd() const { return true; }
  // Seconds the transition guard stays raised after a StartNextLevel; negative: not raised.
  virtual float TransitionHold(bool /*first*/) const { return -1; }
  virtual int LastIndex() { return static_cast<int>(_levels.size()) - 1; }
  // The new active level's items are gathered (inactive ones included).
  virtual void GatherItems(engine::GameObject* /*level*/) {}

  // The game's own check passed: score, star, next level.
  void LevelSolved();
  // Duration and a post for the level just solved, with that level's own start (see LevelStamp).
  void PostLevel(bool showLootbox);
  const LevelStamp& levelStamp() const { return levelStamp_; }

 private:
  void SwitchLevel();
  LevelStamp levelStamp_;
  int transitionSerial_ = 0;
  bool levelChanging_ = false;
};

}  // namespace games::tasks
