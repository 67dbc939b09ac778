#pragma once
// The world scene's UI input module: the engine's event system does the work; this names the
// module instance for code that asks for it.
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
  void Awake() override { origin() = this; }
  static void Reflect(engine::Reflector<CustomStandaloneInputModule>&) {}
};

}  // namespace world::input_camera
