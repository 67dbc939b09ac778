#pragma once
// Signs the player out: only the terms acceptance survives, then the start scene runs again.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::accounts {

class LogoutButton : public engine::Behaviour {
  KL_COMPONENT(LogoutButton, engine::Behaviour)

 public:
  void Logout();

  static void Reflect(engine::Reflector<LogoutButton>& r);
};

}  // namespace app::accounts
