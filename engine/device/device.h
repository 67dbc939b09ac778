#pragma once
// Where the app gets the current platform services. Each starts as the desktop one built
// from Settings::Current(); tests install fakes with the setters and Reset() afterwards.
// Main thread only.
#include <memory>

#include "engine/device/ads_service.h"
#include "engine/device/facebook_service.h"
#include "engine/device/image_picker_service.h"
#include "engine/device/platform_service.h"

namespace engine {

class Device {
 public:
  static AdsService& Ads();
  static FacebookService& Facebook();
  static ImagePickerService& ImagePicker();
  static PlatformService& Platform();

  // nullptr puts the desktop default back (made on next use).
  static void SetAds(std::unique_ptr<AdsService> service);
  static void SetFacebook(std::unique_ptr<FacebookService> service);
  static void SetImagePicker(std::unique_ptr<ImagePickerService> service);
  static void SetPlatform(std::unique_ptr<PlatformService> service);

  static void Reset();
};

}  // namespace engine
