#pragma once
// The profile window's page: fills its form from a freshly fetched profile when it starts and
// sends the edited details and the picked photo back. The form's controls are children of the
// page, found by name; their changes are copied into the page's properties.
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"

namespace app::profile {

class ProfilePage : public engine::Behaviour {
  KL_COMPONENT(ProfilePage, engine::Behaviour)

 public:
  static constexpr const char* ParentsWindow = "Parents Link Page";

  std::string firstName;
  std::string lastName;
  std::string birthYear;
  int genderNumber = 0;
  int countryId = 0;
  std::string email;
  std::string phoneMobile;  // without the "998" prefix
  std::string imagePath;    // set by the photo picker

  // The name of the Gender value genderNumber; another number gives its digits.
  std::string gender() const;

  void Awake() override;
  void Start() override;
  void SendProfileData();
  engine::Task<void> SendProfilePhoto();
  void ConnectFacebook();
  void ActivateParentLabel();
  void SetInputValue(const std::string& inputName, const std::string& value);
  void SetDropdownValue(const std::string& dropdownName, int value);
  // Ends once the form was filled on start (tests and the pages that wait for it).
  bool filled() const { return filled_; }

  static void Reflect(engine::Reflector<ProfilePage>& r);

 private:
  engine::Task<void> FillForm();
  engine::Task<void> RunSendProfileData();
  engine::Task<void> RunConnectFacebook(std::string accessToken);
  bool filled_ = false;
};

}  // namespace app::profile
