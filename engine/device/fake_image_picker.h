#pragma once
// Scriptable gallery for tests: the permission state, the state after a request and the next
// pick are set by the test; every opening is recorded.
#include <optional>
#include <string>
#include <vector>

#include "engine/device/image_picker_service.h"

namespace engine {

class FakeImagePicker : public ImagePickerService {
 public:
  struct OpenCall {
    std::string title;
    std::string mime;
  };

  PickerPermission GetImageFromGallery(PickCallback onPicked, std::string_view title, std::string_view mime) override;
  PickerPermission RequestPermission() override;

  void SetPermission(PickerPermission p) { permission_ = p; }
  void SetPermissionAfterRequest(PickerPermission p) { afterRequest_ = p; }
  void SetNextPick(std::optional<std::string> path) { nextPick_ = std::move(path); }

  const std::vector<OpenCall>& OpenCalls() const { return openCalls_; }
  int PermissionRequests() const { return permissionRequests_; }

 private:
  PickerPermission permission_ = PickerPermission::Granted;
  PickerPermission afterRequest_ = PickerPermission::Granted;
  std::optional<std::string> nextPick_;
  std::vector<OpenCall> openCalls_;
  int permissionRequests_ = 0;
};

}  // namespace engine
