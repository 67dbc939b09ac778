#pragma once
// Progress of a scene load: 0..0.9 while loading, 1 when done. Awaitable.
#include <memory>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  // While false the loaded scene waits at 0.9 instead of replacing the current one.
  bool allowSceneActivation = true;
  bool failed = false;
  std::string error;
  Ref<Scene> scene;  // the scene a load placed, once it is done

  auto operator co_await() const { return WaitUntil([this] { return isDone; }); }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// Awaitable by value: keeps the operation alive while waiting.
inline Task<void> Await(AsyncOperationPtr op) {
  const AsyncOperation* raw = op.get();  // `op` keeps it alive for the whole wait
  co_await WaitUntil([raw] { return raw->isDone; });
}

}  // namespace engine
