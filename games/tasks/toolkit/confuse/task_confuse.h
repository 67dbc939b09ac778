#pragma once
// The shell game: objects are shown under covers, the covers swap places in scripted moves,
// and the child taps the covers that hide the objects. Each level is one swap script.
#include <vector>

#include "engine/content/serialize.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/i_task.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/toolkit/confuse/confuse_item.h"
#include "games/tasks/toolkit/counter.h"

namespace games::tasks {

class TaskConfuse : public frameworks::tasks::TaskParent,
                    public frameworks::lesson_hooks::ILessonStatsObservable,
                    public frameworks::tasks::ITask {
  KL_COMPONENT(TaskConfuse, frameworks::tasks::TaskParent)

 public:
  struct Transpose {
    engine::Ref<ConfuseItem> First;
    engine::Ref<ConfuseItem> Second;
    static void Reflect(engine::Reflector<Transpose>& r);
  };
  struct Fuses {
    float Duration = 2;  // seconds of each swap
    std::vector<Transpose> Fusing;
    static void Reflect(engine::Reflector<Fuses>& r);
  };

  engine::Ref<Counter> counter;
  std::vector<Fuses> Levels;
  bool _complete = false;
  int _activeLevelId = -1;
  std::vector<engine::Ref<ConfuseItem>> _items;
  int maxBal = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void StartNextLevel();
  void Look(ConfuseItem* cover);
  void Selected(ConfuseItem* cover);
  void CheckObjects();
  bool IsComplete() const { return _complete; }

  bool CheckTaskComplete() override { return _complete; }
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<TaskConfuse>& r);

 private:
  engine::Task<void> Swaps(int level);
};

}  // namespace games::tasks
