// The launcher's graphics preset as the content places it, in the side screen template.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/shell/toaster.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/render/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/app_test_support.h"

namespace {

using engine::GameObject;

class GraphicsPreset : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("graphics_preset");
    engine::Screen::SetResolution(1280, 720);
  }
  void TearDown() override { engine::Screen::Reset(); }

  static GameObject* Open() {
    GameObject* canvas = GameObject::Create("Launcher Canvas");
    canvas->AddComponent<engine::Canvas>();
    if (auto* side = engine::Resources::Load<GameObject>("Settings/Side Screen")) engine::Instantiate(side, canvas, false);
    return canvas;
  }
  // Shown or hidden, below the side screen.
  static GameObject* At(const std::string& path) {
    GameObject* side = GameObject::Find("Launcher Canvas/Side Screen");
    engine::Transform* t = side ? side->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static void Press(const std::string& path) {
    GameObject* g = At(path);
    ASSERT_NE(g, nullptr) << path;
    g->GetComponent<engine::Button>()->OnPointerClick();
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::optional<kl::test::TempAppData> appData_;
};

// The preset is applied when the launcher opens, not first when the settings page does; the
// quality preset lays the warm glow over the whole screen and speed takes it away; the choice
// holds when the app is closed and opened again.
TEST_F(GraphicsPreset, TheGlowFollowsThePresetAndOutlivesARestart) {
  GameObject* canvas = Open();
  host.Step();
  GameObject* glow = At("Post FX");
  ASSERT_NE(glow, nullptr);
  auto* image = glow->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr) << "the post effects object holds the glow";
  EXPECT_EQ(image->sprite.get(), engine::Resources::Load<engine::Sprite>("Settings/Art/Glow"));
  EXPECT_FALSE(image->raycastTarget) << "taps go through the glow";
  EXPECT_FALSE(glow->activeInHierarchy()) << "a first start runs the speed preset";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0) << "applied before the settings page was opened";
  EXPECT_FALSE(At("Settings Page")->activeInHierarchy());

  At("Settings Page")->SetActive(true);  // as the side menu's settings button does
  Press("Settings Page/Panel/Quality Button");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 1);
  EXPECT_TRUE(glow->activeInHierarchy()) << "the quality button shows the glow";
  EXPECT_EQ(engine::Device::Platform().Shadows(), engine::ShadowQuality::All);
  Press("Settings Page/Panel/Speed Button");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0);
  EXPECT_FALSE(glow->activeInHierarchy()) << "the speed button takes it away";
  EXPECT_EQ(engine::Device::Platform().Shadows(), engine::ShadowQuality::Disable);
  Press("Settings Page/Panel/Quality Button");
  host.StepSeconds(3.2);

  // Closed normally (the store is flushed), then started again from the file.
  engine::Destroy(canvas);
  host.Step();
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  engine::PlayerPrefs::Unload();
  engine::Device::Platform().SetShadows(engine::ShadowQuality::Disable);
  Open();
  host.Step();
  ASSERT_NE(At("Post FX"), nullptr);
  EXPECT_TRUE(At("Post FX")->activeInHierarchy()) << "the stored quality preset shows the glow at once";
  EXPECT_EQ(engine::Device::Platform().Shadows(), engine::ShadowQuality::All);
  EXPECT_FALSE(At("Settings Page")->activeInHierarchy()) << "without opening the settings page";
  EXPECT_FALSE(core::shell::Toaster::clone) << "and silently";
}

}  // namespace
