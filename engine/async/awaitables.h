#pragma once
// What a coroutine can wait for. Every awaiter withdraws its wait when it is destroyed, so a
// coroutine destroyed while waiting is never resumed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {

class WaitAwaiter {
 public:
  explicit WaitAwaiter(Scheduler::Entry e, CancellationToken token = {}) : entry_(std::move(e)), token_(std::move(token)) {}
  WaitAwaiter(WaitAwaiter&&) = default;
  WaitAwaiter(const WaitAwaiter&) = delete;
  ~WaitAwaiter() {
    if (pending_) pending_->cancelled = true;
  }
  bool await_ready() const { return token_.IsCancellationRequested() ? true : ready_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    entry_.handle = h;
    entry_.promise = PromiseOf(h);
    if (token_.CanBeCanceled()) {
      // Cancellation is tested once per frame, with the wait's own condition.
      auto base = std::move(entry_.condition);
      auto kind = entry_.kind;
      auto frame = entry_.frame;
      auto until = entry_.until;
      auto token = token_;
      entry_.kind = kind == Scheduler::Kind::Fixed ? kind : Scheduler::Kind::Condition;
      if (kind != Scheduler::Kind::Fixed) {
        entry_.condition = [=]() {
          if (token.IsCancellationRequested()) return true;
          const auto& t = Time::State();
          switch (kind) {
            case Scheduler::Kind::Frame: return frame <= t.frameCount;
            case Scheduler::Kind::GameTime: return t.time + 1e-6 >= until;
            case Scheduler::Kind::RealTime: return t.realtimeSinceStartup + 1e-6 >= until;
            case Scheduler::Kind::Condition: return base();
            case Scheduler::Kind::Fixed: return true;
          }
          return true;
        };
      }
    }
    pending_ = Scheduler::Current().Add(std::move(entry_));
  }
  void await_resume() {
    std::exception_ptr err = pending_ ? pending_->error : nullptr;
    if (pending_) pending_->cancelled = true;
    pending_.reset();
    if (err) std::rethrow_exception(err);
    token_.ThrowIfCancellationRequested();
  }

 protected:
  bool ready_ = false;

 private:
  Scheduler::Entry entry_;
  Scheduler::EntryPtr pending_;
  CancellationToken token_;
};

}  // namespace detail

// Resumes in the update phase of the next frame.
inline detail::WaitAwaiter NextFrame(CancellationToken token = {}) {
  Scheduler::Entry e;
  e.kind = Scheduler::Kind::Frame;
  e.frame = Time::frameCount() + 1;
  return detail::WaitAwaiter(std::move(e), std::move(token));
}

// Resumes after n frames (n <= 0 behaves like one frame).
inline detail::WaitAwaiter Frames(int n, CancellationToken token = {}) {
  Scheduler::Entry e;
  e.kind = Scheduler::Kind::Frame;
  e.frame = Time::frameCount() + (n < 1 ? 1 : n);
  return detail::WaitAwaiter(std::move(e), std::move(token));
}

// Resumes right after the next fixed step.
inline detail::WaitAwaiter NextFixedStep() {
  Scheduler::Entry e;
  e.kind = Scheduler::Kind::Fixed;
  return detail::WaitAwaiter(std::move(e));
}

// Game-time seconds: scaled, held while the time scale is 0. Checked once per frame.
inline detail::WaitAwaiter WaitForSeconds(double seconds, CancellationToken token = {}) {
  Scheduler::Entry e;
  e.kind = Scheduler::Kind::GameTime;
  e.until = Time::time() + seconds;
  return detail::WaitAwaiter(std::move(e), std::move(token));
}

// Real-time milliseconds, unaffected by the time scale.
inline detail::WaitAwaiter Delay(int64_t milliseconds, CancellationToken token = {}) {
  Scheduler::Entry e;
  e.kind = Scheduler::Kind::RealTime;
  e.until = Time::realtimeSinceStartup() + static_cast<double>(milliseconds) / 1000.0;
  return detail::WaitAwaiter(std::move(e), std::move(token));
}

// Polled once per frame; does not suspend when already true.
class WaitUntilAwaiter : public detail::WaitAwaiter {
 public:
  WaitUntilAwaiter(std::function<bool()> pred, CancellationToken token)
      : detail::WaitAwaiter(MakeEntry(pred), std::move(token)) {
    ready_ = pred();
  }

 private:
  static Scheduler::Entry MakeEntry(std::function<bool()> pred) {
    Scheduler::Entry e;
    e.kind = Scheduler::Kind::Condition;
    e.condition = std::move(pred);
    return e;
  }
};

namespace detail {
// g++ 12 destroys a lambda temporary that appears inside a co_await expression twice. A lambda
// that captures only references, pointers and plain values survives that; one that captures a
// shared_ptr, a Ref or a text does not. Name such a predicate first, or capture a pointer.
template <class F>
constexpr void CheckAwaitedPredicate() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "WaitUntil/WaitWhile: capture only references, pointers or plain values in a predicate "
                "written inside co_await (g++ 12 destroys it twice), or pass a named predicate");
}
}  // namespace detail

template <class F>
WaitUntilAwaiter WaitUntil(F&& pred, CancellationToken token = {}) {
  detail::CheckAwaitedPredicate<F>();
  return WaitUntilAwaiter(std::function<bool()>(std::forward<F>(pred)), std::move(token));
}
template <class F>
WaitUntilAwaiter WaitWhile(F&& pred, CancellationToken token = {}) {
  detail::CheckAwaitedPredicate<F>();
  std::function<bool()> p(std::forward<F>(pred));
  return WaitUntilAwaiter([p = std::move(p)]() { return !p(); }, std::move(token));
}

// A value produced later by a callback, awaited by one coroutine at a time (HTTP replies,
// ad results). SetResult resumes the waiter at once, on the calling (main) thread.
template <class T>
class CompletionSource {
 public:
  CompletionSource() : state_(std::make_shared<State>()) {}

  void SetResult(T value) {
    if (state_->value || state_->error) return;
    state_->value.emplace(std::move(value));
    Wake();
  }
  void SetException(std::exception_ptr e) {
    if (state_->value || state_->error) return;
    state_->error = e;
    Wake();
  }
  bool IsCompleted() const { return state_->value || state_->error; }

  Task<T> GetTask() const { return Await(state_); }

 private:
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    detail::PromiseBase* promise = nullptr;
  };
  struct Awaiter {
    std::shared_ptr<State> s;
    bool await_ready() const { return s->value || s->error; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      s->waiter = h;
      s->promise = detail::PromiseOf(h);
    }
    T await_resume() {
      s->waiter = {};
      if (s->error) std::rethrow_exception(s->error);
      return std::move(*s->value);
    }
    ~Awaiter() {
      if (s) s->waiter = {};
    }
  };
  static Task<T> Await(std::shared_ptr<State> s) {
    // A named awaiter: g++ 12 mishandles a temporary one inside co_return.
    Awaiter a{s};
    T value = co_await a;
    co_return value;
  }
  void Wake() {
    auto h = std::exchange(state_->waiter, {});
    if (h) Scheduler::Resume(h, state_->promise);
  }
  std::shared_ptr<State> state_;
};

}  // namespace engine
