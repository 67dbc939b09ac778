#pragma once
// A consent toggle as a validator: acceptable while on.
#include "app/accounts/correct_input.h"
#include "engine/core/component.h"
#include "engine/ui/toggle.h"

namespace app::accounts {

class CorrectToggle : public engine::Behaviour, public ICorrectInput {
  KL_COMPONENT(CorrectToggle, engine::Behaviour)

 public:
  engine::Ref<engine::Toggle> toggle;

  void Awake() override { toggle = GetComponent<engine::Toggle>(); }
  bool IsInputCorrect(bool /*allowEmptyValue*/) override { return toggle && toggle->isOn(); }

  static void Reflect(engine::Reflector<CorrectToggle>&) {}
};

}  // namespace app::accounts
