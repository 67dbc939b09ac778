#pragma once
// Gates on a send button: every frame the button is interactable exactly while all validators
// on and below the button's parent pass (those active when the gate was created).
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace app::accounts {

class ICorrectInput;

class CorrectInputButton : public engine::Behaviour {
  KL_COMPONENT(CorrectInputButton, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Component>> inputs;  // each an ICorrectInput
  engine::Ref<engine::Button> button;
  bool allowEmptyValue = false;

  void Awake() override;
  void Update() override;
  bool AllPass(bool allowEmpty) const;

  static void Reflect(engine::Reflector<CorrectInputButton>& r);

 protected:
  virtual bool AllowsEmpty() const { return allowEmptyValue; }
};

// The same gate over optional fields: an empty field never blocks, a filled one must be right.
class CorrectOptionalInput : public CorrectInputButton {
  KL_COMPONENT(CorrectOptionalInput, CorrectInputButton)

 public:
  static void Reflect(engine::Reflector<CorrectOptionalInput>&) {}

 protected:
  bool AllowsEmpty() const override { return true; }
};

}  // namespace app::accounts
