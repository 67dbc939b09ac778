#pragma once
// Callbacks posted from anywhere and run on the main thread at the start of the next frame,
// so platform callbacks never re-enter the caller that asked for them.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/frame_hooks.h"

namespace engine {

class MainThreadQueue {
 public:
  // `beforeRun` runs in the hook before the pending callbacks (a service's own polling).
  explicit MainThreadQueue(std::function<void()> beforeRun = {});
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  void Post(std::function<void()> fn);  // any thread
  // Runs what was posted before this call; callbacks posted meanwhile wait for the next run.
  void RunPending();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> beforeRun_;
  FrameHooks::Id hook_ = 0;
};

}  // namespace engine
