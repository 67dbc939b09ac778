#pragma once
// The update page's button: opens the app's store page for the platform it runs on.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class UpdateGameButton : public engine::Behaviour {
  KL_COMPONENT(UpdateGameButton, engine::Behaviour)

 public:
  // Empty: the store page of the settings.
  std::string androidLink;
  std::string appleLink;

  void Awake() override;
  // Android: androidLink; iPhone/iPad: appleLink; elsewhere nothing.
  void Call();

  static void Reflect(engine::Reflector<UpdateGameButton>& r);
};

}  // namespace app::widgets
