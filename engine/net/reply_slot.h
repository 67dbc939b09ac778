#pragma once
// Where a finished transfer leaves its response for the one coroutine awaiting it. Completing
// resumes that coroutine at once, on the calling (main) thread. Await it through a named
// ReplyAwaiter local: g++ 12 releases the captures of a temporary awaiter twice.
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/net/http_response.h"

namespace engine::net {

struct ReplySlot {
  std::optional<HttpResponse> value;
  std::coroutine_handle<> waiter;
  detail::PromiseBase* promise = nullptr;

  void Complete(HttpResponse response) {
    Fill(std::move(response));
    Wake();
  }
  // The two halves of Complete, for a caller that must finish its bookkeeping in between.
  void Fill(HttpResponse response) {
    if (!value) value.emplace(std::move(response));
  }
  void Wake() {
    if (auto h = std::exchange(waiter, {})) Scheduler::Resume(h, promise);
  }
};

class ReplyAwaiter {
 public:
  explicit ReplyAwaiter(std::shared_ptr<ReplySlot> slot) : slot_(std::move(slot)) {}
  ReplyAwaiter(const ReplyAwaiter&) = delete;
  ReplyAwaiter& operator=(const ReplyAwaiter&) = delete;
  // A coroutine destroyed while waiting must never be resumed.
  ~ReplyAwaiter() {
    if (slot_) slot_->waiter = {};
  }

  bool await_ready() const { return slot_->value.has_value(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    slot_->waiter = h;
    slot_->promise = detail::PromiseOf(h);
  }
  HttpResponse await_resume() {
    slot_->waiter = {};
    return std::move(*slot_->value);
  }

 private:
  std::shared_ptr<ReplySlot> slot_;
};

}  // namespace engine::net
