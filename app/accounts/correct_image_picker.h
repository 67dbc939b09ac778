#pragma once
// The photo button: opens the device's gallery and hands the picked file's path to the page
// that sends it (the registration's second page or the profile page).
#include <optional>
#include <string>

#include "app/accounts/sub_registration_page.h"
#include "app/profile/profile_page.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app::accounts {

class CorrectImagePicker : public engine::Behaviour {
  KL_COMPONENT(CorrectImagePicker, engine::Behaviour)

 public:
  static constexpr const char* Title = "Выберите файл";
  static constexpr const char* Mime = "image/*";

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  engine::Ref<SubRegistrationPage> registrationPage;
  engine::Ref<app::profile::ProfilePage> profilePage;
  engine::Color rightColor = engine::Color::white();

  void Awake() override;
  void OnFilePicked();

  static void Reflect(engine::Reflector<CorrectImagePicker>& r);

 private:
  void Picked(const std::optional<std::string>& path);
};

}  // namespace app::accounts
