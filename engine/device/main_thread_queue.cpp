/*
 * Collects callbacks under a lock and runs them from a BeginFrame hook that is removed with the
 * queue.
 */
#include "engine/device/main_thread_queue.h"

namespace engine {

MainThreadQueue::MainThreadQueue(std::function<void()> beforeRun) : beforeRun_(std::move(beforeRun)) {
  hook_ = FrameHooks::Add(FramePhase::BeginFrame, [this] {
    if (beforeRun_) beforeRun_();
    RunPending();
  });
}

MainThreadQueue::~MainThreadQueue() { FrameHooks::Remove(hook_); }

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

void MainThreadQueue::RunPending() {
  // The batch is swapped out so callbacks run without the lock held; one that calls Post would
  // otherwise deadlock.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& fn : batch) fn();
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
