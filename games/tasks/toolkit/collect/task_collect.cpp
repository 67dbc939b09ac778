/*
 * Judges a level's selection when asked and shows the matching message before moving on.
 * CheckObjects decides the answer at once, then a routine fades the message in and out and, if the
 * answer was right, counts, posts and starts the next level. The message's active state and
 * checking_ together keep checks from overlapping.
 */
#include "games/tasks/toolkit/collect/task_collect.h"

#include "core/animation_tasks/sequence/fade.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace games::tasks {

KL_REGISTER(TaskCollect)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

void TaskCollect::BeforeLevels() {
  if (gameObject()->childCount() >= 2) {
    _message1 = gameObject()->GetChild(0);
    _message2 = gameObject()->GetChild(1);
  } else {
    engine::Log::Error("TaskCollect: " + gameObject()->name() + " needs its two messages as its first children");
  }
  if (_message1) _message1->SetActive(false);
  if (_message2) _message2->SetActive(false);
}

void TaskCollect::GatherItems(engine::GameObject* level) {
  _forCheck.clear();
  for (CollectItem* item : level->GetComponentsInChildren<CollectItem>(true)) _forCheck.emplace_back(item);
}

void TaskCollect::Reset() {
  // Goes through the tap handler so that scale and mark follow; it therefore has no effect during
  // a level change either. Only selected items are tapped, as a tap would select the others.
  for (const auto& item : _forCheck)
    if (item && item->Success) item->OnMouseDown();
}

engine::Task<void> TaskCollect::ShowMessage(engine::Ref<engine::GameObject> message) {
  if (!message) co_return;
  message->SetActive(true);
  co_await Fade(engine::Ref<engine::Component>(message->transform()), Mode::In).RunTask();
  co_await engine::WaitForSeconds(1);
  // The message can be destroyed during the fade or the wait, so it is tested again after them.
  if (!message) co_return;
  co_await Fade(engine::Ref<engine::Component>(message->transform()), Mode::Out).RunTask();
  if (message) message->SetActive(false);
}

void TaskCollect::CheckObjects() {
  if ((_message1 && _message1->activeSelf()) || (_message2 && _message2->activeSelf()) || inTransition || _complete || checking_) return;
  bool right = true;
  for (const auto& item : _forCheck)
    if (item && item->Success != item->Required) right = false;
  RegisterAnswer(right);
  engine::Ref<engine::GameObject> message = right ? _message2 : _message1;
  // Raised at once, so a second press before the message shows is refused too.
  if (message) message->SetActive(true);
  // Holds off further checks even when there is no message object whose active state could do so.
  checking_ = true;
  StartRoutine([this, right, message]() -> engine::Task<void> {
    co_await ShowMessage(message);
    checking_ = false;
    // A wrong answer ends here with the selection kept, so the child can correct it and check
    // again.
    if (!right) co_return;
    if (counter) counter->Plus();
    RegisterLessonEnd();
    StartNextLevel();
  });
}

}  // namespace games::tasks
