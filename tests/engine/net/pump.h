#pragma once
// Drives the frame hooks, as the frame loop would, until a task completes (or a safety limit).
#include <chrono>
#include <stdexcept>

#include "engine/async/task.h"
#include "engine/core/frame_hooks.h"
#include "engine/net/http_client.h"

namespace engine::test {

template <class T>
bool PumpUntilDone(HttpClient& client, Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!task.IsCompleted()) {
    if (std::chrono::steady_clock::now() > until) return false;
    client.WaitForActivity(5);
    FrameHooks::Run(FramePhase::BeginFrame);
  }
  return true;
}

template <class T>
T Await(HttpClient& client, Task<T> task) {
  if (!PumpUntilDone(client, task)) throw std::runtime_error("request did not complete in time");
  return task.Result();
}

}  // namespace engine::test
