#pragma once
// The button of the "ToLauncher Button" template: leaves the lesson for the launcher that opened
// it, sending the lesson's statistics when the game has not sent them.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace app::game_shell {

class ExitButton : public engine::Behaviour {
  KL_COMPONENT(ExitButton, engine::Behaviour)

 public:
  void Awake() override;
  void OnExit();

  static void Reflect(engine::Reflector<ExitButton>&) {}

 private:
  bool exiting_ = false;  // a second tap while the switch runs does nothing
  engine::Ref<engine::Button> exitButton_;
};

}  // namespace app::game_shell
