/*
 * The typed login and password live in strings kept in step with two input fields, and both
 * sign-in routines share the loading screen.
 */
#pragma once
// Sign-in with login and password, or with Facebook.
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

class LoginPage : public engine::Behaviour {
  KL_COMPONENT(LoginPage, engine::Behaviour)

 public:
  std::string login;
  std::string password;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::InputField> loginInput;
  engine::Ref<engine::InputField> passwordInput;

  void Awake() override;
  void Login();
  void LoginFacebook();

  static void Reflect(engine::Reflector<LoginPage>& r);

 private:
  engine::Task<void> RunLogin();
  // The token is taken by value so that the coroutine owns it and does not depend on the caller's
  // string after suspending.
  engine::Task<void> RunFacebookSignIn(std::string accessToken);
};

}  // namespace app::accounts
