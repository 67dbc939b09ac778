/*
 * Checks which service objects Device hands out: desktop ones by default, or whatever a setter
 * installed until it is cleared. The services are global, so the fixture resets them before and
 * after each test, together with the current settings.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "engine/device/desktop_ads.h"
#include "engine/device/desktop_facebook.h"
#include "engine/device/desktop_image_picker.h"
#include "engine/device/desktop_platform.h"
#include "engine/device/fake_ads.h"
#include "engine/device/fake_facebook.h"
#include "engine/device/fake_image_picker.h"
#include "engine/device/fake_platform.h"
#include "engine/settings/settings.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings s;
    s.appVersion = "4.2";
    Settings::SetCurrent(s);
    // Comes after the settings are in place, so that services built from here on read version 4.2.
    Device::Reset();
  }
  void TearDown() override {
    Device::Reset();
    Settings::ResetCurrent();
  }
};

TEST_F(DeviceTest, DefaultsAreTheDesktopServicesBuiltFromSettings) {
  EXPECT_NE(dynamic_cast<DesktopAds*>(&Device::Ads()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopFacebook*>(&Device::Facebook()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopImagePicker*>(&Device::ImagePicker()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(&Device::Platform()), nullptr);
  EXPECT_EQ(Device::Platform().AppVersion(), "4.2");
  // Repeated calls give the same object, so state set on a service lasts between calls.
  EXPECT_EQ(&Device::Ads(), &Device::Ads());
}

TEST_F(DeviceTest, FakesReplaceTheDefaultsUntilReset) {
  auto ads = std::make_unique<FakeAds>();
  // Taken before the move, which leaves the unique_ptr empty.
  auto* fake = ads.get();
  Device::SetAds(std::move(ads));
  Device::SetFacebook(std::make_unique<FakeFacebook>());
  Device::SetImagePicker(std::make_unique<FakeImagePicker>());
  Device::SetPlatform(std::make_unique<FakePlatform>());
  EXPECT_EQ(&Device::Ads(), fake);
  EXPECT_NE(dynamic_cast<FakeFacebook*>(&Device::Facebook()), nullptr);
  EXPECT_NE(dynamic_cast<FakeImagePicker*>(&Device::ImagePicker()), nullptr);
  EXPECT_NE(dynamic_cast<FakePlatform*>(&Device::Platform()), nullptr);

  // Null clears one service alone and brings its default back, while Reset also replaces the fake
  // platform.
  Device::SetAds(nullptr);
  EXPECT_NE(dynamic_cast<DesktopAds*>(&Device::Ads()), nullptr);
  Device::Reset();
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(&Device::Platform()), nullptr);
}

}  // namespace
}  // namespace engine
