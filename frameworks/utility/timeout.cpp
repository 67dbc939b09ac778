/*
 * Runs a delayed callback as a coroutine started on the host component.
 */
#include "frameworks/utility/timeout.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace frameworks::utility {

namespace {

// Both parameters are taken by value, so the coroutine frame holds its own copy of the callback
// across the wait.
engine::Task<void> Wait(float timeout, Timeout::Methods methods) {
  co_await engine::WaitForSeconds(timeout);
  if (methods) methods();
}

}  // namespace

void Timeout::Set(engine::Component* host, float timeout, Methods methods) {
  if (host == nullptr || host->IsDestroyed()) {
    engine::Log::Error("Timeout.Set: no host component; the callback will not run.");
    return;
  }
  host->StartRoutine([timeout, m = std::move(methods)]() { return Wait(timeout, m); });
}

}  // namespace frameworks::utility
