/*
 * Holds the one hub reference that quest code reaches through Instance() and clears it on a
 * runtime reset.
 */
#include "world/quests/dialog_hub.h"

#include "engine/core/runtime.h"

namespace world::quests {

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { IDialogHub::Instance() = nullptr; });
  return true;
}();
}  // namespace

engine::InterfaceRef<IDialogHub>& IDialogHub::Instance() {
  // Built on first use, so callers do not depend on static initialization order between files.
  static engine::InterfaceRef<IDialogHub> instance;
  return instance;
}

}  // namespace world::quests
