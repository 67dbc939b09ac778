#pragma once
// Desktop gallery: "picks" the file named by the imagePickerPath setting, or nothing.
#include <string>

#include "engine/device/image_picker_service.h"

namespace engine {

class DesktopImagePicker : public ImagePickerService {
 public:
  explicit DesktopImagePicker(std::string pickPath);

  PickerPermission GetImageFromGallery(PickCallback onPicked, std::string_view title, std::string_view mime) override;
  PickerPermission RequestPermission() override { return PickerPermission::Granted; }

 private:
  std::string path_;
};

}  // namespace engine
