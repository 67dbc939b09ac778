#pragma once
// A picture shown only while the process-wide flag is set.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace core::shell {

class BackgroundToast : public engine::Behaviour {
  KL_COMPONENT(BackgroundToast, engine::Behaviour)

 public:
  static inline bool active = false;
  static void ActivateToast() { active = true; }
  static void DeactivateToast() { active = false; }

  void Update() override;

  static void Reflect(engine::Reflector<BackgroundToast>& r);

 private:
  // Bindable from interface events, which call instance methods.
  void Activate() { ActivateToast(); }
  void Deactivate() { DeactivateToast(); }
};

}  // namespace core::shell
