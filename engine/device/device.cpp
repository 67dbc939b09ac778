/*
 * Holds the current device services and builds a desktop one the first time its getter finds an
 * empty slot. The settings are read at that moment, so a later change to them does not reach a
 * service already built. The setters and Reset work on the same slots, and the next getter call
 * fills whatever they left empty.
 */
#include "engine/device/device.h"

#include "engine/device/desktop_ads.h"
#include "engine/device/desktop_facebook.h"
#include "engine/device/desktop_image_picker.h"
#include "engine/device/desktop_platform.h"
#include "engine/settings/settings.h"

namespace engine {
namespace {

struct Services {
  std::unique_ptr<AdsService> ads;
  std::unique_ptr<FacebookService> facebook;
  std::unique_ptr<ImagePickerService> picker;
  std::unique_ptr<PlatformService> platform;
};

// Left alive at exit on purpose: the services' frame hooks must not be removed after the hook
// table itself has been destroyed.
Services& Current() {
  static Services* services = new Services;
  return *services;
}

}  // namespace

AdsService& Device::Ads() {
  auto& s = Current().ads;
  if (!s) s = std::make_unique<DesktopAds>();
  return *s;
}

FacebookService& Device::Facebook() {
  auto& s = Current().facebook;
  if (!s) s = std::make_unique<DesktopFacebook>(Settings::Current().facebookDesktopToken);
  return *s;
}

ImagePickerService& Device::ImagePicker() {
  auto& s = Current().picker;
  if (!s) s = std::make_unique<DesktopImagePicker>(Settings::Current().imagePickerPath);
  return *s;
}

PlatformService& Device::Platform() {
  auto& s = Current().platform;
  if (!s) s = std::make_unique<DesktopPlatform>(Settings::Current().appVersion);
  return *s;
}

// Installing a service destroys the one it replaces, so a reference obtained earlier from Ads()
// must not be used afterwards.
void Device::SetAds(std::unique_ptr<AdsService> service) { Current().ads = std::move(service); }
void Device::SetFacebook(std::unique_ptr<FacebookService> service) { Current().facebook = std::move(service); }
void Device::SetImagePicker(std::unique_ptr<ImagePickerService> service) { Current().picker = std::move(service); }
void Device::SetPlatform(std::unique_ptr<PlatformService> service) { Current().platform = std::move(service); }

// Destroys all four services at once, along with the callbacks still waiting in their queues.
void Device::Reset() { Current() = Services{}; }

}  // namespace engine
