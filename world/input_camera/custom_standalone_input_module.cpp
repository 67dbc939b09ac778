#include "world/input_camera/custom_standalone_input_module.h"

#include "engine/core/runtime.h"

namespace world::input_camera {

KL_REGISTER(CustomStandaloneInputModule)

namespace {
const bool kResetRegistered =
    (engine::Runtime::AddResetHook([] { CustomStandaloneInputModule::origin() = nullptr; }), true);
}

engine::Ref<CustomStandaloneInputModule>& CustomStandaloneInputModule::origin() {
  static auto* o = new engine::Ref<CustomStandaloneInputModule>;  // never destroyed: a handle
  return *o;
}

bool CustomStandaloneInputModule::IsPointerOverUi() const {
  engine::EventSystem* es = engine::EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

}  // namespace world::input_camera
