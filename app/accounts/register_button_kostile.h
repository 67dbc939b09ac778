/*
 * Update polls the toggle and copies its state to the button on the same object, so no listener is
 * needed.
 */
#pragma once
// Ties a button to a consent toggle, every frame.
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace app::accounts {

class RegisterButtonKostile : public engine::Behaviour {
  KL_COMPONENT(RegisterButtonKostile, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Toggle> confirmToggle;

  void Awake() override { button = GetComponent<engine::Button>(); }
  void Update() override {
    // An unset toggle counts as off and keeps the button disabled.
    if (button) button->setInteractable(confirmToggle && confirmToggle->isOn());
  }

  static void Reflect(engine::Reflector<RegisterButtonKostile>& r);
};

}  // namespace app::accounts
