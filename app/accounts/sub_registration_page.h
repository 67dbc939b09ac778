#pragma once
// The second registration page: profile details and a photo for the new account, or skip.
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

class SubRegistrationPage : public engine::Behaviour {
  KL_COMPONENT(SubRegistrationPage, engine::Behaviour)

 public:
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string phone;
  std::string imagePath;  // set by the photo picker
  // What the first page registered; the profile send repeats it rather than overwriting the
  // child's birth year and region with the wire model's defaults.
  std::optional<int> registeredBirthYear;
  std::optional<int> registeredCountryId;
  std::string registeredGender;
  engine::Ref<engine::InputField> firstNameInput;
  engine::Ref<engine::InputField> lastNameInput;
  engine::Ref<engine::InputField> emailInput;
  engine::Ref<engine::InputField> phoneInput;

  void Awake() override;
  void SendProfileData();
  engine::Task<void> SendProfilePhoto();
  void ConnectFacebook();
  void Skip();

  static void Reflect(engine::Reflector<SubRegistrationPage>& r);

 private:
  engine::Task<void> RunSendProfileData();
  engine::Task<void> RunConnectFacebook(std::string accessToken);
};

}  // namespace app::accounts
