/*
 * Holds the one shared reference to the list object that opened pages hide, and empties it
 * whenever the runtime is reset.
 */
#include "app/media_library/list_hiding.h"

#include "engine/core/runtime.h"

namespace app::media_library {

KL_REGISTER(sngScrollFinder)
KL_REGISTER(sngOptimizer)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { sngScrollFinder::Instance() = nullptr; });
  return true;
}();
}  // namespace

engine::Ref<engine::GameObject>& sngScrollFinder::Instance() {
  static engine::Ref<engine::GameObject> instance;
  return instance;
}

}  // namespace app::media_library
