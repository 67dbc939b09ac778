/*
 * Answers a gallery request with one preset path, checked afresh on each request, and queues the
 * answer for the callback.
 */
#include "engine/device/desktop_image_picker.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

DesktopImagePicker::DesktopImagePicker(std::string pickPath) : path_(std::move(pickPath)) {}

PickerPermission DesktopImagePicker::GetImageFromGallery(PickCallback onPicked, std::string_view /*title*/,
                                                         std::string_view /*mime*/) {
  std::optional<std::string> picked;
  if (!path_.empty()) {
    // With an error_code a failed lookup yields false instead of throwing, so it ends as an empty
    // pick.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path_, ec))
      picked = path_;
    else
      Log::Warningf("Image picker: {} is not a readable file; nothing picked", path_);
  }
  if (onPicked) queue_.Post([cb = std::move(onPicked), picked] { cb(picked); });
  return PickerPermission::Granted;
}

}  // namespace engine
