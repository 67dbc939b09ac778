#pragma once
// The device's gallery picker. The pick callback runs on the main thread at the start of a
// later frame, and only when the gallery could be opened (permission granted).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/main_thread_queue.h"

namespace engine {

enum class PickerPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

class ImagePickerService {
 public:
  using PickCallback = std::function<void(std::optional<std::string> path)>;  // none: nothing picked

  ImagePickerService() = default;
  virtual ~ImagePickerService() = default;
  ImagePickerService(const ImagePickerService&) = delete;
  ImagePickerService& operator=(const ImagePickerService&) = delete;

  virtual PickerPermission GetImageFromGallery(PickCallback onPicked, std::string_view title, std::string_view mime) = 0;
  // Asks for read permission; returns the state afterwards.
  virtual PickerPermission RequestPermission() = 0;

  void DeliverPending() { queue_.RunPending(); }

 protected:
  MainThreadQueue queue_;
};

}  // namespace engine
