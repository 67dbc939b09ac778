/*
 * Runs the buttons that pass a press on to a tap-to-collect task. The shared base handles the
 * delayed appearance and the tint, while each subclass supplies Press to choose the task call.
 * Without a CollectTask the button stays hidden, since the timer that shows it belongs to the
 * task.
 */
#include "games/tasks/toolkit/collect/collect_button.h"

#include "core/animation_tasks/sequence/fade.h"
#include "engine/core/game_object.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/toolkit/collect/task_collect.h"

namespace games::tasks {

KL_REGISTER(CollectCheck)
KL_REGISTER(CollectReset)

namespace {
const engine::Color kHover{0.9f, 0.9f, 0.9f, 1};
}

void CollectButton::Awake() {
  _anim.emplace(this, false);
  gameObject()->SetActive(false);
  // Timed on the task: a hidden button runs no timers of its own.
  if (!CollectTask) return;
  frameworks::utility::Timeout::Set(CollectTask.get(), 2.f, [self = engine::Ref<CollectButton>(this)] {
    // The button may be destroyed during the two seconds, so the reference is tested before use.
    if (!self) return;
    self->gameObject()->SetActive(true);
    core::animation_tasks::sequence::Fade(engine::Ref<engine::Component>(self.get()), core::animation_tasks::sequence::Mode::In)
        .RunTask()
        .Forget();
  });
}

void CollectButton::OnMouseEnter() {
  if (_anim) _anim->Colorize(kHover, 0.1f);
  _mouseEnter = true;
}

void CollectButton::OnMouseExit() {
  if (_anim) _anim->Colorize(engine::Color::white(), 0.1f);
  _mouseEnter = false;
}

void CollectButton::OnMouseDown() {
  if (CollectTask) Press(*CollectTask);
  if (_anim) _anim->Colorize(engine::Color::white(), 0.1f);
}

void CollectButton::OnMouseUp() {
  // The hover tint returns only if the pointer is still over the button; after a release elsewhere
  // it stays white.
  if (_mouseEnter && _anim) _anim->Colorize(kHover, 0.1f);
}

void CollectCheck::Press(TaskCollect& task) { task.CheckObjects(); }
void CollectReset::Press(TaskCollect& task) { task.Reset(); }

void CollectButton::Reflect(engine::Reflector<CollectButton>& r) {
  r.Field("CollectTask", &CollectButton::CollectTask);
}

}  // namespace games::tasks
