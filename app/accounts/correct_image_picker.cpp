/*
 * A press on the child button opens the device gallery, and the pick comes back through a callback
 * that tints this object's image and writes the path into whichever of the two pages is set. The
 * click listener and the gallery callback each hold a Ref to the picker and test it first, so a
 * late result does nothing once the picker is gone.
 */
#include "app/accounts/correct_image_picker.h"

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace app::accounts {

KL_REGISTER(CorrectImagePicker)

void CorrectImagePicker::Awake() {
  button = GetComponentInChildren<engine::Button>(true);
  image = GetComponent<engine::Image>();
  if (!button) {
    engine::Log::Errorf("CorrectImagePicker on '{}' has no Button", name());
    return;
  }
  engine::Ref<CorrectImagePicker> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnFilePicked();
  });
}

void CorrectImagePicker::OnFilePicked() {
  engine::Ref<CorrectImagePicker> self(this);
  auto& picker = engine::Device::ImagePicker();
  // The return value tells only about permission; the path arrives through the callback.
  const engine::PickerPermission permission = picker.GetImageFromGallery(
      [self](std::optional<std::string> path) {
        if (self) self->Picked(path);
      },
      Title, Mime);
  // The child presses again once permission is given.
  if (permission == engine::PickerPermission::Denied) picker.RequestPermission();
}

void CorrectImagePicker::Picked(const std::optional<std::string>& path) {
  // Reset first: a cancelled pick leaves the image white, a successful one goes on to rightColor.
  if (image) image->color = engine::Color::white();
  if (!path) return;  // nothing picked: an earlier pick's path stays
  if (image) image->color = rightColor;
  if (registrationPage) registrationPage->imagePath = *path;
  if (profilePage) profilePage->imagePath = *path;
}

void CorrectImagePicker::Reflect(engine::Reflector<CorrectImagePicker>& r) {
  r.Field("registrationPage", &CorrectImagePicker::registrationPage)
      .Field("profilePage", &CorrectImagePicker::profilePage)
      .Field("rightColor", &CorrectImagePicker::rightColor);
}

}  // namespace app::accounts
