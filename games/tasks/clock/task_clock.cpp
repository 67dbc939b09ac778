/*
 * Plays a list of target times as a chain of timeouts. StartNextClock waits, moves the index on,
 * turns the hands and the daytime picture to the target and later shows the buttons; a match in
 * CheckClock then schedules the lesson post and the next StartNextClock. The child's own time is
 * kept apart in _changedClock, which ChangeClock edits and CheckClock compares with the target.
 * Awake has to run first, because it builds the button list and the hand animations the later
 * steps use. Timeout callbacks hold a Ref and test it, so one that fires after the task is gone
 * does nothing.
 */
#include "games/tasks/clock/task_clock.h"

#include "core/animation_tasks/sequence/fade.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/localization/localization.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/clock/clock_time_math.h"

namespace games::tasks::clock {

KL_REGISTER(TaskClock)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;
using core::lesson_stats::LessonStatistic;
using core::lesson_stats::ServerRequests;
using frameworks::utility::Timeout;

engine::Ref<TaskClock> TaskClock::Instance;

void TaskClock::Awake() {
  randomHolder.ObjectInit(gameObject());
  randomHolder.Randomize();
  // Counted after the randomizer has run, so the star bar matches the list as Randomize leaves it.
  maxBal = static_cast<int>(Levels.size());
  if (Complete) Complete->SetActive(false);
  if (counter) counter->Setup(maxBal);
  else engine::Log::Error("TaskClock: " + gameObject()->name() + " has no star bar");
  for (ClockChange* button : gameObject()->GetComponentsInChildren<ClockChange>(true)) {
    _clockButtons.emplace_back(button);
    button->gameObject()->SetActive(false);
  }
  if (ShowTimeHours) _showHoursAnim.emplace(this, ShowTimeHours.get());
  if (ShowTimeMinutes) _showMinsAnim.emplace(this, ShowTimeMinutes.get());
}

void TaskClock::OnEnable() { Instance = engine::Ref<TaskClock>(this); }

// Clears the slot just when it still points here: if another clock task was enabled before this
// one was disabled, its registration survives.
void TaskClock::OnDisable() {
  if (Instance.get() == this) Instance = {};
}

void TaskClock::Start() {
  RegisterLessonStart();
  StartNextClock();
}

void TaskClock::OnApplicationPause(bool) { LessonStatistic::SetLessonDurationWithEndLessonTime(); }

// The index starts at -1, so with three levels the calls open 0, 1 and 2, and the fourth takes the
// completion branch. The index then stays at 2, and _complete is what makes CheckClock return. An
// empty list completes on the first call.
void TaskClock::StartNextClock() {
  Timeout::Set(this, LevelEndDelay, [self = engine::Ref<TaskClock>(this)] {
    if (!self) return;
    if (self->_activeClockId + 1 < static_cast<int>(self->Levels.size())) {
      ++self->_activeClockId;
      // The praise of the clock before goes as the next one comes.
      if (self->message && self->_activeClockId > 0) self->message->Hide();
      ClockTime& target = self->Levels[static_cast<size_t>(self->_activeClockId)];
      // Written back wrapped because CheckClock compares field by field with a wrapped time: an
      // hour stored as 24 becomes 0, which the child can reach.
      target = GetCorrectTime(target);
      // Pairs with ApplyToRecord in RegisterLessonEnd, so it is taken anew for each target, before
      // the child can answer.
      self->levelStamp_.Take();
      self->SetShowTime(target);
      self->SetDaytime(static_cast<float>(target.hour));
      // 1.5 s is the 0.5 s and the 1 s that SetShowTime gives the two hands in turn, so the
      // buttons appear once both have had their time.
      Timeout::Set(self.get(), 1.5f, [self] {
        if (self) self->ShowButtons(true);
      });
      return;
    }
    if (self->Complete) self->Complete->SetActive(true);
    self->_complete = true;
    self->LoadFinalScene();
  });
}

void TaskClock::SetShowTime(const ClockTime& time) {
  if (_showHoursAnim) _showHoursAnim->Rotate(HourHandAngle(time), 0.5f);
  // The capture copies the time, since the reference points into Levels and the minute hand is
  // turned half a second later.
  Timeout::Set(this, 0.5f, [self = engine::Ref<TaskClock>(this), time] {
    if (self && self->_showMinsAnim) self->_showMinsAnim->Rotate(MinuteHandAngle(time), 1.f);
  });
}

void TaskClock::SetChangeTime(const ClockTime& time) {
  if (ChangeTimeHours) ChangeTimeHours->text = TwoDigits(time.hour);
  if (ChangeTimeMinutes) ChangeTimeMinutes->text = TwoDigits(time.minute);
}

// The first active picture counts as the current one. A missing wanted picture is logged and the
// current one stays; when both are the same nothing fades.
void TaskClock::SetDaytime(float hours) {
  engine::Ref<engine::Transform> current;
  for (const auto& t : Daytime)
    if (t && t->gameObject()->activeSelf()) {
      current = t;
      break;
    }
  const int wanted = DaytimeIndex(static_cast<int>(hours));
  if (wanted >= static_cast<int>(Daytime.size()) || !Daytime[static_cast<size_t>(wanted)]) {
    engine::Log::Error("TaskClock: " + gameObject()->name() + " has no daytime picture " + std::to_string(wanted));
    return;
  }
  engine::Ref<engine::Transform> next = Daytime[static_cast<size_t>(wanted)];
  if (next.get() == current.get()) return;
  StartRoutine([this, current, next]() -> engine::Task<void> { co_await SwapDaytime(current, next); });
}

// The fade in runs as its own routine so that it overlaps the fade out awaited here. The old
// picture is switched off after its fade, and is tested again because it may have gone during the
// wait.
engine::Task<void> TaskClock::SwapDaytime(engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to) {
  const engine::AnimationCurve easeInOut = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
  if (to) {
    to->gameObject()->SetActive(true);
    StartRoutine([to, easeInOut]() -> engine::Task<void> {
      co_await Fade(engine::Ref<engine::Component>(to.get()), Mode::In, easeInOut).RunTask();
    });
  }
  if (!from) co_return;
  co_await Fade(engine::Ref<engine::Component>(from.get()), Mode::Out, easeInOut).RunTask();
  if (from) from->gameObject()->SetActive(false);
}

ClockTime TaskClock::GetCorrectTime(ClockTime time) { return WrapTime(time); }

// Hours and minutes turn independently: 5 minutes added at 10:55 gives 10:00, not 11:00.
void TaskClock::ChangeClock(ChangeType type, int add) {
  if (type == ChangeType::Hours)
    _changedClock.hour += add;
  else
    _changedClock.minute += add;
  _changedClock = GetCorrectTime(_changedClock);
  SetChangeTime(_changedClock);
}

std::optional<ClockTime> TaskClock::CurrentTarget() const {
  if (_activeClockId < 0 || _activeClockId >= static_cast<int>(Levels.size())) return std::nullopt;
  return Levels[static_cast<size_t>(_activeClockId)];
}

bool TaskClock::ButtonsShown() const {
  for (const auto& b : _clockButtons)
    if (b && b->gameObject()->activeSelf()) return true;
  return false;
}

void TaskClock::ShowButtons(bool shown) {
  for (const auto& b : _clockButtons)
    if (b) b->gameObject()->SetActive(shown);
}

// A wrong time returns without registering anything. From a match until the timeout below,
// solving_ keeps another call from counting the same clock again.
void TaskClock::CheckClock() {
  const std::optional<ClockTime> target = CurrentTarget();
  if (!target || solving_ || _complete) return;
  if (_changedClock.hour != target->hour || _changedClock.minute != target->minute) return;
  solving_ = true;
  RegisterAnswer(true);
  ShowButtons(false);
  if (Bird) Bird->Tweet();
  // Asking whether the task is done praises the right clock on the message.
  CheckTaskComplete();
  Timeout::Set(this, 1.f, [self = engine::Ref<TaskClock>(this)] {
    if (!self) return;
    self->RegisterLessonEnd();
    if (self->counter) self->counter->Plus();
    self->_changedClock = {};
    self->SetChangeTime(self->_changedClock);
    self->solving_ = false;
    self->StartNextClock();
  });
}

// Asking has a side effect: each call shows the praise, in Russian unless the locale is Uz or En,
// whatever the result.
bool TaskClock::CheckTaskComplete() {
  if (message) {
    switch (core::localization::Localization::Instance().currentLocale) {
      case core::localization::Locale::Uz: message->Show("Ajoyib"); break;
      case core::localization::Locale::En: message->Show("Great"); break;
      default: message->Show("Отлично"); break;
    }
  }
  return _complete;
}

void TaskClock::RegisterLessonStart() { LessonStatistic::SetStartLessonTime(); }

void TaskClock::RegisterLessonEnd() {
  // A successful post clears the record; this clock's own start goes back in first.
  levelStamp_.ApplyToRecord();
  // The duration has to be in the record before it is posted.
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  ServerRequests::PostStatistics(true);
}

void TaskClock::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void TaskClock::Reflect(engine::Reflector<TaskClock>& r) {
  r.Field("Counter", &TaskClock::counter);
  r.Field("Complete", &TaskClock::Complete);
  r.Field("Message", &TaskClock::message);
  r.Field("Bird", &TaskClock::Bird);
  r.Field("Daytime", &TaskClock::Daytime);
  r.Field("Levels", &TaskClock::Levels);
  r.Field("LevelEndDelay", &TaskClock::LevelEndDelay);
  r.Field("ChangeTimeHours", &TaskClock::ChangeTimeHours);
  r.Field("ChangeTimeMinutes", &TaskClock::ChangeTimeMinutes);
  r.Field("ShowTimeHours", &TaskClock::ShowTimeHours);
  r.Field("ShowTimeMinutes", &TaskClock::ShowTimeMinutes);
}

}  // namespace games::tasks::clock
