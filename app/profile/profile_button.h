#pragma once
// Opens the profile window, or the login-creation window for an account without a login.
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::profile {

class ProfileButton : public engine::Behaviour {
  KL_COMPONENT(ProfileButton, engine::Behaviour)

 public:
  std::string setLoginPage;
  std::string profilePage;

  void Awake() override;
  // Subscribed to the click of the button on this object; started, not awaited.
  void Call();

  static void Reflect(engine::Reflector<ProfileButton>& r);

 private:
  engine::Task<void> OpenPage();
};

}  // namespace app::profile
