#pragma once
// The world scene's UI input module: the engine's event system does the work; this names the
// module instance for code that asks for it and reads the event system's pointer records.
#include <typeinfo>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/event_system.h"

namespace world::input_camera {

class CustomStandaloneInputModule : public engine::Behaviour {
  KL_COMPONENT(CustomStandaloneInputModule, engine::Behaviour)

 public:
  static engine::Ref<CustomStandaloneInputModule>& origin();
  static CustomStandaloneInputModule* InputModule() { return origin().get(); }
  // Whether the pointer is over a UI element now.
  bool IsPointerOverUi() const;
  // The record for that pointer; without one, a new record bound to the current event system
  // (not kept).
  engine::PointerRecord GetPointerData(int pointerId) const;
  // Whether the pointer is over a UI element and its current hit came from a raycaster of
  // exactly type T (with includeDerived, of T or a type derived from it).
  template <class T>
  bool IsPointerOver(int pointerId, bool includeDerived) const {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es || !es->IsPointerOverGameObject(pointerId)) return false;
    std::optional<engine::PointerRecord> r = es->FindPointerRecord(pointerId);
    const engine::BaseRaycaster* m = r ? r->pointerCurrentRaycast.module : nullptr;
    if (!m) return false;
    return includeDerived ? dynamic_cast<const T*>(m) != nullptr : typeid(*m) == typeid(T);
  }
  void Awake() override { origin() = this; }
  static void Reflect(engine::Reflector<CustomStandaloneInputModule>&) {}
};

}  // namespace world::input_camera
