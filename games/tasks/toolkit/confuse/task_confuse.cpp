/*
 * Drives the shell game through timers and one coroutine per level. StartNextLevel locks the
 * covers, lifts those with objects, then runs Swaps, which unlocks them at the end. Taps come back
 * through Selected, and CheckObjects starts the next round once each object is found. _complete
 * blocks taps between a solved level and the next start, and again after the last level.
 */
#include "games/tasks/toolkit/confuse/task_confuse.h"

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"

namespace games::tasks {

KL_REGISTER(TaskConfuse)

using core::lesson_stats::LessonStatistic;
using frameworks::utility::Timeout;

void TaskConfuse::Awake() {
  if (counter) counter->Setup(static_cast<int>(Levels.size()));
  _items.clear();
  for (ConfuseItem* c : GetComponentsInChildren<ConfuseItem>(true)) _items.emplace_back(c);
  // The maximum score is one point per level, matching the single point set for each solved one.
  maxBal = static_cast<int>(Levels.size());
}

void TaskConfuse::Start() {
  RegisterLessonStart();
  StartNextLevel();
}

void TaskConfuse::OnApplicationPause(bool) { LessonStatistic::SetLessonDurationWithEndLessonTime(); }

void TaskConfuse::StartNextLevel() {
  _complete = false;
  for (const auto& c : _items) {
    if (!c) continue;
    c->Selected = false;
    c->Enable(false);
  }
  Timeout::Set(this, 1.f, [self = engine::Ref<TaskConfuse>(this)] {
    if (!self) return;
    // The id starts at -1, so the first call opens level 0. With three levels the fourth call
    // finds 3 < 3 false and ends the lesson.
    if (self->_activeLevelId + 1 < static_cast<int>(self->Levels.size())) {
      const int level = ++self->_activeLevelId;
      for (const auto& c : self->_items)
        if (c && c->Object) self->Look(c.get());
      // A look lasts 1.5 s: up by 0.5, down from 1 to 1.5. Waiting 2 s lets the objects be
      // attached again before their covers move.
      Timeout::Set(self.get(), 2.f, [self, level] {
        if (self) self->StartRoutine([self, level]() { return self->Swaps(level); });
      });
      return;
    }
    self->RegisterLessonEnd();
    self->_complete = true;
    Timeout::Set(self.get(), 1.f, [self] {
      if (self) self->LoadFinalScene();
    });
  });
}

void TaskConfuse::Look(ConfuseItem* cover) {
  if (!cover || !cover->Anim) return;
  cover->Looked = true;
  // The object is detached before the lift, otherwise it would rise with its cover and stay
  // hidden.
  cover->Parented(false);
  // Read before the move starts, as this is the place the cover must return to. Looked stays true
  // until it is back, which keeps a second look from taking a raised position as rest.
  const engine::Vector3 rest = cover->transform()->localPosition();
  cover->Anim->Move(rest + cover->LookMove, 0.5f);
  engine::Ref<ConfuseItem> c(cover);
  Timeout::Set(cover, 1.f, [c, rest] {
    if (!c || !c->Anim) return;
    c->Anim->Move(rest, 0.5f);
    Timeout::Set(c.get(), 0.5f, [c] {
      if (!c) return;
      c->Looked = false;
      c->Parented(true);
    });
  });
}

engine::Task<void> TaskConfuse::Swaps(int level) {
  co_await engine::WaitForSeconds(0.5);
  if (level < 0 || level >= static_cast<int>(Levels.size())) co_return;
  // A copy, so the script stays valid across the waits below even if Levels changes.
  const Fuses fuses = Levels[level];
  for (const Transpose& t : fuses.Fusing) {
    if (!t.First || !t.Second || !t.First->Anim || !t.Second->Anim) {
      engine::Log::Error("TaskConfuse: a swap of level " + std::to_string(level + 1) + " names a missing cover; skipped");
      continue;
    }
    const engine::Vector3 a = t.First->transform()->localPosition();
    const engine::Vector3 b = t.Second->transform()->localPosition();
    // The arcs share a midpoint but differ in depth. Covers at x 0 and 2 cross at x 1, one at z
    // -0.2 and the other at +0.2 from the middle, so they don't pass through each other.
    const engine::Vector3 m = (a + b) * 0.5f;
    t.First->Anim->MoveArc(a, {m.x, m.y, m.z - 0.2f}, b, fuses.Duration);
    t.Second->Anim->MoveArc(b, {m.x, m.y, m.z + 0.2f}, a, fuses.Duration);
    // The swaps run one after another: the next reads its start positions from the covers, which
    // must have arrived by then.
    co_await engine::WaitForSeconds(fuses.Duration);
  }
  for (const auto& c : _items)
    if (c) c->Enable(true);
}

void TaskConfuse::Selected(ConfuseItem* cover) {
  if (!cover || cover->Looked) return;
  Look(cover);
  // An empty cover is lifted and nothing more; no answer is registered and it can be tapped again
  // once down.
  if (!cover->Object) return;
  cover->Selected = true;
  CheckObjects();
}

void TaskConfuse::CheckObjects() {
  if (_complete) return;
  for (const auto& c : _items)
    if (c && c->Object && !c->Selected) return;
  // Set before the delay so that further taps are refused. The next level follows after these 2 s
  // plus the 1 s in StartNextLevel, which clears the flag at its start.
  _complete = true;
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(true);
  if (counter) counter->Plus();
  Timeout::Set(this, 2.f, [self = engine::Ref<TaskConfuse>(this)] {
    if (self) self->StartNextLevel();
  });
}

void TaskConfuse::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void TaskConfuse::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

void TaskConfuse::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void TaskConfuse::Transpose::Reflect(engine::Reflector<Transpose>& r) {
  r.Field("First", &Transpose::First);
  r.Field("Second", &Transpose::Second);
}

void TaskConfuse::Fuses::Reflect(engine::Reflector<Fuses>& r) {
  r.Field("Duration", &Fuses::Duration);
  r.Field("Fusing", &Fuses::Fusing);
}

void TaskConfuse::Reflect(engine::Reflector<TaskConfuse>& r) {
  r.Field("Counter", &TaskConfuse::counter);
  r.Field("Levels", &TaskConfuse::Levels);
}

}  // namespace games::tasks
