#pragma once
// Registers the UI's per-frame work once: root canvas sizes and layout, after LateUpdate.
namespace engine {

class UiHooks {
 public:
  static void Ensure();
  static void RunLayout();  // what the hook does, callable on demand
};

}  // namespace engine
