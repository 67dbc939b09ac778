/*
 * Cooperative cancellation: a source and the tokens it hands out share one flag on the heap, so a
 * token still works after its source is gone. Cancel sets the flag for good, and code holding a
 * token must poll it.
 */
#pragma once
#include <memory>
#include <stdexcept>

namespace engine {

class OperationCanceledError : public std::runtime_error {
 public:
  OperationCanceledError() : std::runtime_error("A task was canceled.") {}
};

class CancellationToken {
 public:
  CancellationToken() = default;
  // A default token holds no flag, so it reads as not cancelled.
  bool IsCancellationRequested() const { return flag_ && *flag_; }
  bool CanBeCanceled() const { return static_cast<bool>(flag_); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError();
  }
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> f) : flag_(std::move(f)) {}
  std::shared_ptr<bool> flag_;
};

class CancellationSource {
 public:
  CancellationSource() : flag_(std::make_shared<bool>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_;
};

}  // namespace engine
