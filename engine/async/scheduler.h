#pragma once
// The main-thread scheduler that resumes waiting coroutines from the frame loop.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/task.h"

namespace engine {

class Scheduler {
 public:
  enum class Kind { Frame, Fixed, GameTime, RealTime, Condition };

  struct Entry {
    Kind kind = Kind::Frame;
    std::coroutine_handle<> handle;
    detail::PromiseBase* promise = nullptr;
    int64_t frame = 0;
    double until = 0;
    std::function<bool()> condition;
    bool cancelled = false;
    std::exception_ptr error;  // a condition that threw; rethrown in the waiting coroutine
  };
  using EntryPtr = std::shared_ptr<Entry>;

  // The scheduler of the running engine.
  static Scheduler& Current();

  EntryPtr Add(Entry e);

  // Resumes at once unless the coroutine's routine was stopped.
  static void Resume(std::coroutine_handle<> h, detail::PromiseBase* promise);

  // Frame loop phases.
  void RunFixedPhase();   // after each fixed step
  void RunUpdatePhase();  // after Update: frame, time and condition waits
  void Clear();
  size_t PendingCount() const;

 private:
  void RunList(std::vector<EntryPtr>& list, const std::function<bool(Entry&)>& ready);
  std::vector<EntryPtr> fixed_;
  std::vector<EntryPtr> update_;
};

}  // namespace engine
