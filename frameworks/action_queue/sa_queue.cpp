/*
 * Runs a list of actions one after another and holds the launcher's current queue. Each activation
 * has its own Run, shared by the queue and the coroutine, so a new run can cancel the old one and
 * wait for its done flag.
 */
#include "frameworks/action_queue/sa_queue.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace frameworks::action_queue {

KL_REGISTER(SAQueue)

void SAQueue::Activate() { ActivateAsync().Forget(); }

engine::Task<void> SAQueue::ActivateAsync() {
  engine::Ref<SAQueue> self(this);
  const std::shared_ptr<Run> previous = run_;
  const auto mine = std::make_shared<Run>();
  run_ = mine;
  if (previous && !previous->done) {
    previous->source.Cancel();
    // The source only stops the loop between actions; the running action must be ended too, or the
    // wait below could last forever.
    ScriptableAction::CancelAction();
    // The raw pointer stays valid because previous lives in the coroutine frame.
    const Run* old = previous.get();
    co_await engine::WaitUntil([old] { return old->done; });
  }
  for (size_t i = 0; self && !mine->source.IsCancellationRequested() && i < self->actions.size(); ++i) {
    engine::Ref<ScriptableAction> action = self->actions[i];
    if (action) co_await action->Execute();
  }
  // Set after a cancelled run too, since the next run waits for it.
  mine->done = true;
}

void SAQueue::CancelMe() {
  if (run_) run_->source.Cancel();
  Cancel();
}

engine::Ref<SAQueue>& QueueLauncher::Queue() {
  static engine::Ref<SAQueue> queue;  // a function-local static: it goes before the handle registry does
  return queue;
}

void QueueLauncher::SetThisQueue(SAQueue* queue) {
  Queue() = queue;
  ActivateQueue();
}

void QueueLauncher::ActivateQueue() {
  SAQueue* q = Queue().get();
  if (!q) {
    engine::Log::Warning("QueueLauncher: no queue is set");
    return;
  }
  q->CancelMe();
  q->Activate();
}

void QueueLauncher::CancelQueue() {
  if (SAQueue* q = Queue().get()) q->CancelMe();
}

void SAQueue::Reflect(engine::Reflector<SAQueue>& r) { r.Field("actions", &SAQueue::actions); }

}  // namespace frameworks::action_queue
