#pragma once
// Full registration: makes the account, stores its credentials and opens the second page.
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

class RegistrationPage : public engine::Behaviour {
  KL_COMPONENT(RegistrationPage, engine::Behaviour)

 public:
  std::string login;
  std::string password;
  std::string birthYear;
  int regionId = 0;
  int genderNumber = 0;
  engine::Ref<engine::Button> registerButton;
  engine::Ref<engine::GameObject> subRegistrationPage;
  engine::Ref<engine::InputField> loginInput;
  engine::Ref<engine::InputField> passwordInput;
  engine::Ref<engine::InputField> birthYearInput;
  engine::Ref<engine::Dropdown> genderDropdown;
  engine::Ref<engine::Dropdown> regionDropdown;

  // The Gender name of genderNumber; other numbers give their digits.
  std::string gender() const { return GenderName(genderNumber); }
  static std::string GenderName(int number);
  // A whole decimal number with optional blanks and sign; none otherwise.
  static std::optional<int> ParseWholeNumber(const std::string& text);

  void Awake() override;
  void Register();

  static void Reflect(engine::Reflector<RegistrationPage>& r);

 private:
  engine::Task<void> RunRegister();
  void SetRegisterInteractable(bool value);
};

}  // namespace app::accounts
