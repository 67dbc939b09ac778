#pragma once
// Opens pop-up windows by name from a resource folder, as children of its own object, and locks
// the 3D world's input once a window exists (the window's close action releases it).
#include <functional>
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace core::shell {

class WindowCreator : public engine::Behaviour {
  KL_COMPONENT(WindowCreator, engine::Behaviour)

 public:
  std::string path;
  // The creator most recently created; never cleared.
  static inline engine::Ref<WindowCreator> Instance;

  // Set by the 3D world (its talk lock, which takes effect a frame later).
  static inline std::function<void()> onLockInput;
  static inline std::function<void()> onUnlockInput;

  void Awake() override;
  // The window, or null (logged, input left alone) when the template is missing.
  engine::GameObject* CreateWindow(const std::string& name);

  static void Reflect(engine::Reflector<WindowCreator>& r);

 private:
  void CreateWindowByName(std::string name) { CreateWindow(name); }
};

}  // namespace core::shell
