/*
 * Replays scripted gallery picks and permission answers.
 */
#include "engine/device/fake_image_picker.h"

namespace engine {

PickerPermission FakeImagePicker::GetImageFromGallery(PickCallback onPicked, std::string_view title,
                                                      std::string_view mime) {
  openCalls_.push_back({std::string(title), std::string(mime)});
  // Without Granted the callback is dropped and the return value is the sole answer.
  if (permission_ == PickerPermission::Granted && onPicked)
    queue_.Post([cb = std::move(onPicked), picked = nextPick_] { cb(picked); });
  return permission_;
}

PickerPermission FakeImagePicker::RequestPermission() {
  ++permissionRequests_;
  // The new state persists for later GetImageFromGallery calls.
  permission_ = afterRequest_;
  return permission_;
}

}  // namespace engine
