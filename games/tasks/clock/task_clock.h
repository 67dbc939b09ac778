#pragma once
// Clock reading: for each target time the hands of a clock turn to it and a picture shows the
// time of day; the child sets a digital display with plus and minus buttons. The right time
// brings the bird, a star and a post of that clock.
#include <optional>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/clock_random.h"
#include "frameworks/tasks/i_task.h"
#include "frameworks/tasks/task_parent.h"
#include "frameworks/utility/animate.h"
#include "games/tasks/clock/clock_bird.h"
#include "games/tasks/clock/clock_change.h"
#include "games/tasks/toolkit/counter.h"
#include "games/tasks/toolkit/level_stamp.h"
#include "games/tasks/toolkit/message.h"

namespace games::tasks::clock {

using frameworks::tasks::ClockTime;

class TaskClock : public frameworks::tasks::TaskParent,
                  public frameworks::lesson_hooks::ILessonStatsObservable,
                  public frameworks::tasks::ITask,
                  public frameworks::tasks::IClockLevels {
  KL_COMPONENT(TaskClock, frameworks::tasks::TaskParent)

 public:
  // The enabled clock task; the buttons address it. Reads as gone once that task is.
  static engine::Ref<TaskClock> Instance;

  engine::Ref<Counter> counter;          // content "Counter"
  engine::Ref<engine::GameObject> Complete;
  engine::Ref<Message> message;          // content "Message"
  engine::Ref<ClockBird> Bird;
  std::vector<engine::Ref<engine::Transform>> Daytime;  // night, morning, day, evening
  std::vector<ClockTime> Levels;
  float LevelEndDelay = 1;
  engine::Ref<engine::TextMesh3D> ChangeTimeHours;
  engine::Ref<engine::TextMesh3D> ChangeTimeMinutes;
  engine::Ref<engine::Transform> ShowTimeHours;
  engine::Ref<engine::Transform> ShowTimeMinutes;

  bool _complete = false;
  std::vector<engine::Ref<ClockChange>> _clockButtons;
  int _activeClockId = -1;
  ClockTime _changedClock{};
  int maxBal = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void StartNextClock();
  void SetShowTime(const ClockTime& time);
  void SetChangeTime(const ClockTime& time);
  void SetDaytime(float hours);
  void ChangeClock(ChangeType type, int add);
  static ClockTime GetCorrectTime(ClockTime time);
  void CheckClock();
  // The target on the clock now; none before the first or after the last.
  std::optional<ClockTime> CurrentTarget() const;
  bool ButtonsShown() const;

  bool CheckTaskComplete() override;
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }
  void RegisterAnswer(bool isAnswerRight) override;
  std::vector<ClockTime>& ClockLevels() override { return Levels; }

  static void Reflect(engine::Reflector<TaskClock>& r);

 private:
  void ShowButtons(bool shown);
  engine::Task<void> SwapDaytime(engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to);
  std::optional<frameworks::utility::Animate> _showHoursAnim;
  std::optional<frameworks::utility::Animate> _showMinsAnim;
  bool solving_ = false;  // the right time is set; the post is on its way
  LevelStamp levelStamp_;
};

}  // namespace games::tasks::clock
