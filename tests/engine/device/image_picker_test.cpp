/*
 * Checks picking an image through the desktop service, which answers with a configured file, and
 * through a fake with scripted permission and result. GetImageFromGallery returns the permission
 * at once, while the pick itself arrives by callback on the next frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/device/desktop_image_picker.h"
#include "engine/device/fake_image_picker.h"

namespace engine {
namespace {

void NextFrame() { FrameHooks::Run(FramePhase::BeginFrame); }

// Keeps whether the callback ran apart from what it gave, since a cancelled pick calls back
// without a path and a denied one does not call back. The callback holds this object's address, so
// it must stay in place until the frame has run.
struct Pick {
  bool called = false;
  std::optional<std::string> path;
  ImagePickerService::PickCallback Callback() {
    return [this](std::optional<std::string> p) {
      called = true;
      path = std::move(p);
    };
  }
};

TEST(ImagePicker, PermissionValuesMatchThePlatform) {
  // The numbers themselves are fixed, so reordering the enum would break this.
  EXPECT_EQ(static_cast<int>(PickerPermission::Denied), 0);
  EXPECT_EQ(static_cast<int>(PickerPermission::Granted), 1);
  EXPECT_EQ(static_cast<int>(PickerPermission::ShouldAsk), 2);
}

TEST(DesktopImagePicker, PicksTheConfiguredFileOrNothing) {
  const auto file = std::filesystem::temp_directory_path() / "kl_picker_photo.png";
  std::ofstream(file) << "x";
  // An existing file is picked as it is. No setting, a missing file and a directory all give no
  // path.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {file.string(), file.string()},
      {"", std::nullopt},
      {(std::filesystem::temp_directory_path() / "kl_picker_missing.png").string(), std::nullopt},
      {std::filesystem::temp_directory_path().string(), std::nullopt}};
  for (const auto& [setting, expected] : cases) {
    LogCapture log;
    DesktopImagePicker picker(setting);
    Pick pick;
    EXPECT_EQ(picker.GetImageFromGallery(pick.Callback(), "Выберите файл", "image/*"), PickerPermission::Granted);
    EXPECT_FALSE(pick.called);
    NextFrame();
    EXPECT_TRUE(pick.called) << setting;
    EXPECT_EQ(pick.path, expected) << setting;
    // An empty setting is left out here: the message is expected only when a configured path could
    // not be used.
    if (!setting.empty() && !expected) {
      EXPECT_TRUE(log.ContainsSubstring("nothing picked"));
    }
  }
  std::filesystem::remove(file);
}

TEST(FakeImagePicker, DeniedGivesNoCallbackUntilPermissionIsGranted) {
  FakeImagePicker picker;
  picker.SetPermission(PickerPermission::Denied);
  // Takes effect only when RequestPermission is called, so the first attempt is still denied.
  picker.SetPermissionAfterRequest(PickerPermission::Granted);
  picker.SetNextPick("/photos/me.jpg");
  Pick pick;
  EXPECT_EQ(picker.GetImageFromGallery(pick.Callback(), "Выберите файл", "image/*"), PickerPermission::Denied);
  NextFrame();
  EXPECT_FALSE(pick.called);
  EXPECT_EQ(picker.RequestPermission(), PickerPermission::Granted);
  EXPECT_EQ(picker.PermissionRequests(), 1);
  EXPECT_EQ(picker.GetImageFromGallery(pick.Callback(), "Выберите файл", "image/*"), PickerPermission::Granted);
  NextFrame();
  EXPECT_TRUE(pick.called);
  EXPECT_EQ(pick.path, "/photos/me.jpg");
  // The denied attempt is recorded too, which makes the granted one number 1.
  ASSERT_EQ(picker.OpenCalls().size(), 2u);
  EXPECT_EQ(picker.OpenCalls()[1].title, "Выберите файл");
  EXPECT_EQ(picker.OpenCalls()[1].mime, "image/*");
}

TEST(FakeImagePicker, CancelledPickGivesNoPath) {
  FakeImagePicker picker;
  picker.SetNextPick(std::nullopt);
  Pick pick;
  picker.GetImageFromGallery(pick.Callback(), "t", "image/*");
  NextFrame();
  EXPECT_TRUE(pick.called);
  EXPECT_FALSE(pick.path);
}

}  // namespace
}  // namespace engine
