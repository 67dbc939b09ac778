#pragma once
// Task<T>: the engine's awaitable procedure on C++20 coroutines.
//  - Starts eagerly: runs to its first wait before the call returns.
//  - Resumes on the main thread (every wait is resumed by the frame loop).
//  - Awaiting a faulted task rethrows its exception.
//  - A task dropped before it finished keeps running (fire and forget); an error it ends with
//    is logged as unhandled.
//  - A task that is being awaited dies with the coroutine awaiting it, so a component routine
//    that is stopped takes its whole chain of awaited tasks with it.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Shared by every task of one component routine; set when the routine is stopped.
struct RoutineState {
  bool stopped = false;
};

namespace detail {

void LogUnhandledTaskException(std::exception_ptr e);

struct PromiseBase {
  std::coroutine_handle<> self;
  std::coroutine_handle<> continuation;
  PromiseBase* parent = nullptr;
  std::exception_ptr exception;
  bool detached = false;
  bool exceptionObserved = false;
  std::shared_ptr<RoutineState> routine;

  // True when this task belongs to a routine that has been stopped: it must not resume.
  bool Stopped() const {
    for (const PromiseBase* p = this; p != nullptr; p = p->parent)
      if (p->routine && p->routine->stopped) return true;
    return false;
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        if (p.exception) LogUnhandledTaskException(p.exception);
        h.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class P>
PromiseBase* PromiseOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) {
    return &h.promise();
  } else {
    return nullptr;
  }
}

template <class T>
struct Promise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool IsCompleted() const { return !h_ || h_.done(); }
  bool IsFaulted() const { return h_ && h_.done() && h_.promise().exception; }
  std::exception_ptr Exception() const { return h_ ? h_.promise().exception : nullptr; }

  // The result of a finished task (rethrows its error). For callers outside coroutines.
  decltype(auto) Result() {
    h_.promise().exceptionObserved = true;
    return h_.promise().Get();
  }

  // Lets the task run on by itself.
  void Forget() { Release(); }

  // Marks this task as the root of a component routine.
  void AttachRoutine(std::shared_ptr<RoutineState> state) {
    if (h_) h_.promise().routine = std::move(state);
  }

  // Destroys the coroutine at once, wherever it waits. Only for owners that know it is not running.
  void Destroy() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }

  auto operator co_await() && noexcept { return Awaiter{h_}; }
  auto operator co_await() & noexcept { return Awaiter{h_}; }

 private:
  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) noexcept {
      h.promise().continuation = parent;
      h.promise().parent = detail::PromiseOf(parent);
    }
    decltype(auto) await_resume() {
      h.promise().exceptionObserved = true;
      return h.promise().Get();
    }
  };

  void Release() {
    if (!h_) return;
    auto& p = h_.promise();
    if (h_.done()) {
      if (p.exception && !p.exceptionObserved) detail::LogUnhandledTaskException(p.exception);
      h_.destroy();
    } else if (p.continuation) {
      // The coroutine awaiting this task is being destroyed: the task goes with it.
      h_.destroy();
    } else {
      p.detached = true;
    }
    h_ = {};
  }

  Handle h_;
};

namespace detail {

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() {
    auto h = std::coroutine_handle<Promise>::from_promise(*this);
    self = h;
    return Task<T>(h);
  }
  template <class U>
  void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
  T Get() {
    if (exception) std::rethrow_exception(exception);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() {
    auto h = std::coroutine_handle<Promise>::from_promise(*this);
    self = h;
    return Task<void>(h);
  }
  void return_void() {}
  void Get() {
    if (exception) std::rethrow_exception(exception);
  }
};

}  // namespace detail

// A task that has already finished with a value.
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}
inline Task<void> CompletedTask() { co_return; }

// Waits for every task; rethrows the first error after all have finished.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace engine
