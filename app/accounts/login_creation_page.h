/*
 * Three strings mirror the three input fields and are what gets sent; profilePage is where a
 * successful send leads.
 */
#pragma once
// Gives an account without a login (a quick registration's) a login and a password.
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

class LoginCreationPage : public engine::Behaviour {
  KL_COMPONENT(LoginCreationPage, engine::Behaviour)

 public:
  // Shown for the reply status "Error", in place of the reply's own message.
  static constexpr const char* LoginTakenMessage = "Данный логин уже занят";

  // The field listeners write through pointers to these strings, so they must remain members of
  // this object.
  std::string login;
  std::string password;
  std::string passwordConfirm;
  // Its grandparent is the object that gets activated, not this one.
  engine::Ref<engine::GameObject> profilePage;
  engine::Ref<engine::InputField> loginInput;
  engine::Ref<engine::InputField> passwordInput;
  engine::Ref<engine::InputField> passwordConfirmInput;

  void Awake() override;
  void SendNewLogin();

  static void Reflect(engine::Reflector<LoginCreationPage>& r);

 private:
  engine::Task<void> RunSendNewLogin();
};

}  // namespace app::accounts
