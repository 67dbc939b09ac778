/*
 * Instantiates a window template under this object, activates it and then calls the input lock
 * hook. C++ callers get the window back, while the reflected binding goes through
 * CreateWindowByName, which discards it. Awake makes the newest creator the shared Instance.
 */
#include "core/shell/window_creator.h"

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace core::shell {

KL_REGISTER(WindowCreator)

namespace {
[[maybe_unused]] const bool kResetHooked = [] {
  engine::Runtime::AddResetHook([] { WindowCreator::Instance = nullptr; });
  return true;
}();
}  // namespace

void WindowCreator::Awake() { Instance = this; }

engine::GameObject* WindowCreator::CreateWindow(const std::string& name) {
  // With path "Windows" and name "Shop" this loads "Windows/Shop"; an empty path would leave a
  // leading slash.
  const std::string full = path + "/" + name;
  engine::Log::Info(full);
  engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(full);
  if (!tmpl) {
    engine::Log::Errorf("WindowCreator: window template \"{}\" is missing", full);
    return nullptr;
  }
  engine::GameObject* window = engine::Instantiate(tmpl, gameObject());
  window->SetActive(true);
  // Locked only now: a missing template must not leave the world locked.
  if (onLockInput) onLockInput();
  return window;
}

void WindowCreator::Reflect(engine::Reflector<WindowCreator>& r) {
  r.Field("path", &WindowCreator::path);
  r.Method("CreateWindow", &WindowCreator::CreateWindowByName);
}

}  // namespace core::shell
