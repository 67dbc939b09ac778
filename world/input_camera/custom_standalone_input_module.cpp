/*
 * Answers pointer questions from whichever event system is current and keeps one shared handle to
 * the module that woke last, emptied by a reset hook.
 */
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

engine::PointerRecord CustomStandaloneInputModule::GetPointerData(int pointerId) const {
  engine::EventSystem* es = engine::EventSystem::current();
  // No event system and an unknown id both fall through to the new record; in the first case its
  // eventSystem is null too.
  if (es)
    if (std::optional<engine::PointerRecord> r = es->FindPointerRecord(pointerId)) return *r;
  engine::PointerRecord fresh;
  fresh.pointerId = pointerId;
  fresh.eventSystem = es;
  return fresh;
}

}  // namespace world::input_camera
