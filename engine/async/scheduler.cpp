#include "engine/async/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

// Simulated clocks add up frame deltas; a wait due at 1.1 s must not miss by a rounding error.
constexpr double kClockEpsilon = 1e-6;

namespace detail {
void LogUnhandledTaskException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error(std::string("Unhandled exception in task: ") + ex.what());
  } catch (...) {
    Log::Error("Unhandled exception in task");
  }
}
}  // namespace detail

Scheduler& Scheduler::Current() {
  static Scheduler scheduler;
  return scheduler;
}

Scheduler::EntryPtr Scheduler::Add(Entry e) {
  auto p = std::make_shared<Entry>(std::move(e));
  (p->kind == Kind::Fixed ? fixed_ : update_).push_back(p);
  return p;
}

void Scheduler::Resume(std::coroutine_handle<> h, detail::PromiseBase* promise) {
  if (promise && promise->Stopped()) return;
  h.resume();
}

void Scheduler::RunList(std::vector<EntryPtr>& list, const std::function<bool(Entry&)>& ready) {
  // Take the ready entries first: waits added while resuming belong to a later pass.
  std::vector<EntryPtr> due;
  size_t keep = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    EntryPtr& e = list[i];
    if (e->cancelled || (e->promise && e->promise->Stopped())) continue;
    if (ready(*e)) {
      due.push_back(std::move(e));
    } else {
      list[keep++] = std::move(e);
    }
  }
  list.resize(keep);
  for (auto& e : due) {
    if (e->cancelled) continue;
    e->cancelled = true;  // one resume per entry
    Resume(e->handle, e->promise);
  }
}

void Scheduler::RunFixedPhase() {
  RunList(fixed_, [](Entry&) { return true; });
}

void Scheduler::RunUpdatePhase() {
  const auto& t = Time::State();
  RunList(update_, [&t](Entry& e) {
    switch (e.kind) {
      case Kind::Frame: return e.frame <= t.frameCount;
      case Kind::GameTime: return t.time + kClockEpsilon >= e.until;
      case Kind::RealTime: return t.realtimeSinceStartup + kClockEpsilon >= e.until;
      case Kind::Condition:
        try {
          return e.condition();
        } catch (...) {
          e.error = std::current_exception();
          return true;
        }
      case Kind::Fixed: return true;
    }
    return true;
  });
}

void Scheduler::Clear() {
  // Fire-and-forget tasks still waiting would never finish: free them with their awaited chain.
  // Tasks that somebody holds are left to their owner.
  std::vector<EntryPtr> all;
  all.swap(fixed_);
  all.insert(all.end(), update_.begin(), update_.end());
  update_.clear();
  std::vector<detail::PromiseBase*> roots;
  for (auto& e : all) {
    if (e->cancelled || !e->promise) continue;
    detail::PromiseBase* root = e->promise;
    while (root->parent) root = root->parent;
    if (root->detached && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (auto* r : roots) r->self.destroy();
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  for (auto& e : fixed_) n += e->cancelled ? 0 : 1;
  for (auto& e : update_) n += e->cancelled ? 0 : 1;
  return n;
}

}  // namespace engine
