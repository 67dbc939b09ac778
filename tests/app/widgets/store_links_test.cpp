/*
 * Checks the widgets that lead to store pages and to the rating window. A fake platform records
 * addresses instead of opening them, and the host advances game time, so long waits need no real
 * time. The prompt's path runs from RateUsScript through the WindowCreator to a GoodnBad window,
 * whose answer is kept in the save file; a later prompt stays silent if it finds one there. Save
 * folder, device and settings are static, so SetUp installs them before a test creates any widget.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/apple_exclude.h"
#include "app/widgets/goodn_bad.h"
#include "app/widgets/rate_us_script.h"
#include "app/widgets/update_game_button.h"
#include "app/widgets/widget_buttons.h"
#include "core/shell/window_creator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/fake_platform.h"
#include "engine/host/headless_host.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/ui/button.h"
#include "world/save/handler.h"
#include "world/save/saven_load.h"

namespace app::widgets::test {
namespace {

using engine::GameObject;
using world::save::SavenLoad;

constexpr const char* kAndroidUpdate = "https://play.google.com/store/apps/details?id=uz.kids.lessons";
constexpr const char* kIosUpdate = "https://apps.apple.com/app/id000000001";
// Differs from the Android update address only in its last parameter, so a mix-up of the two
// settings shows in the checks.
constexpr const char* kRatingPage = "https://play.google.com/store/apps/details?id=uz.kids.lessons&rate=1";
constexpr const char* kWindow = "Rate Us Window";

class StoreLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart. Anything left under the same name is
    // removed, because a stored answer would silence the prompt.
    folder_ = std::filesystem::temp_directory_path() /
              ("kl_widgets_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    engine::AppData::SetFolder(folder_);
    auto fake = std::make_unique<engine::FakePlatform>();
    // Taken before the move, after which Device owns the fake. Tests that install a fake of their
    // own must read that one instead of this pointer.
    platform = fake.get();
    engine::Device::SetPlatform(std::move(fake));
    engine::Settings s;
    s.storeUpdateAndroid = kAndroidUpdate;
    s.storeUpdateIos = kIosUpdate;
    s.storeRatingAndroid = kRatingPage;
    engine::Settings::SetCurrent(s);
    auto* windows = GameObject::Create("Windows");
    creator = windows->AddComponent<core::shell::WindowCreator>();
    creator->path = "Windows";
  }
  void TearDown() override {
    engine::Device::Reset();
    engine::Settings::ResetCurrent();
    engine::AppData::ResetFolder();
    std::filesystem::remove_all(folder_);
  }

  // A prompt starts (as at a scene start) and the game runs for `seconds`.
  GameObject* StartPrompt() {
    auto* g = GameObject::Create("Rate Prompt");
    // The panel name has to be in place before the step below, in which Start runs.
    g->AddComponent<RateUsScript>()->NameofPanel = kWindow;
    host.Step();  // Start
    return g;
  }
  GoodnBad* OpenWindow() const {
    auto all = GameObject::FindObjectsOfType<GoodnBad>();
    return all.empty() ? nullptr : all.front();
  }
  size_t WindowCount() const { return GameObject::FindObjectsOfType<GoodnBad>().size(); }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content", 0.1};
  engine::FakePlatform* platform = nullptr;
  core::shell::WindowCreator* creator = nullptr;

 private:
  std::filesystem::path folder_;
};

TEST_F(StoreLinks, UpdateButtonOpensThePlatformsStorePage) {
  struct Case {
    engine::PlatformKind kind;
    std::vector<std::string> opened;
  };
  const Case cases[] = {{engine::PlatformKind::Android, {kAndroidUpdate}},
                        {engine::PlatformKind::IPhonePlayer, {kIosUpdate}},
                        {engine::PlatformKind::Desktop, {}}};
  for (const Case& c : cases) {
    // A new fake for each case starts with an empty list of addresses.
    auto fake = std::make_unique<engine::FakePlatform>();
    fake->SetKind(c.kind);
    engine::FakePlatform* p = fake.get();
    engine::Device::SetPlatform(std::move(fake));
    auto* g = GameObject::Create("Update");
    auto* button = g->AddComponent<engine::Button>();
    g->AddComponent<UpdateGameButton>();
    // No frame passes between adding the widget and the click, so it has to be listening as soon
    // as it is added.
    button->OnPointerClick();
    EXPECT_EQ(p->OpenedUrls(), c.opened) << static_cast<int>(c.kind);
    engine::DestroyImmediate(g);
  }
}

// A link opens a web address as it stands and a bare page name as that page of the configured
// backend; anything else (another scheme, a folder, a host of its own) is refused and logged.
TEST_F(StoreLinks, TextLinkOpensOnlyWebAddressesAndTheBackendsPages) {
  // The page name is put straight after the base with no separator added, so the base's own ending
  // decides the result.
  const std::string base = engine::Settings::Current().backendBaseUrl;
  struct Case {
    std::string url;
    std::string opened;  // empty: nothing is opened
  } cases[] = {
      {"https://kids.example/terms", "https://kids.example/terms"},
      {"http://kids.example/", "http://kids.example/"},
      {"terms", base + "terms"},
      {"terms-of-use_2", base + "terms-of-use_2"},
      {"", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"../terms", ""},
      {"//kids.example/terms", ""},
      {"terms?lang=ru", ""},
      {"Terms", ""},
  };
  for (const Case& c : cases) {
    auto* g = GameObject::Create("Link");
    g->AddComponent<engine::Button>();
    auto* link = g->AddComponent<TextLinkButton>();
    link->url = c.url;
    // The same fake collects addresses through the whole loop, so a refusal shows as an unchanged
    // count, not as an empty list.
    const size_t before = platform->OpenedUrls().size();
    g->GetComponent<engine::Button>()->OnPointerClick();
    if (c.opened.empty()) {
      EXPECT_EQ(platform->OpenedUrls().size(), before) << c.url;
    } else {
      ASSERT_EQ(platform->OpenedUrls().size(), before + 1) << c.url;
      EXPECT_EQ(platform->OpenedUrls().back(), c.opened);
    }
    engine::DestroyImmediate(g);
  }
}

TEST_F(StoreLinks, AppleExcludeRemovesItsObjectOnIosOnly) {
  for (auto kind : {engine::PlatformKind::IPhonePlayer, engine::PlatformKind::Android, engine::PlatformKind::Desktop}) {
    platform->SetKind(kind);
    auto* g = GameObject::Create("Exclusive");
    // The Ref turns false once the object is destroyed; after the step the raw pointer may be used
    // only if the Ref still holds.
    engine::Ref<GameObject> ref(g);
    g->AddComponent<AppleExclude>();
    host.Step();
    EXPECT_EQ(static_cast<bool>(ref), kind != engine::PlatformKind::IPhonePlayer) << static_cast<int>(kind);
    if (ref) engine::DestroyImmediate(g);
  }
}

// First run: the window opens 500 s of game time after the prompt starts, once.
TEST_F(StoreLinks, PromptOpensTheWindowAfterFiveHundredSeconds) {
  StartPrompt();
  // The two checks bracket the limit: nothing yet at 499.5 s, one window a second later.
  // StartPrompt has already run a frame of its own, so the first check keeps half a second of
  // distance.
  host.StepSeconds(499.5);
  EXPECT_EQ(WindowCount(), 0u);
  host.StepSeconds(1);
  ASSERT_EQ(WindowCount(), 1u);
  EXPECT_TRUE(OpenWindow()->gameObject()->IsChildOf(creator->gameObject()));
  host.StepSeconds(1000);
  EXPECT_EQ(WindowCount(), 1u) << "once per start of the prompt";
}

TEST_F(StoreLinks, PromptRemovedBeforeItsTimeOpensNothing) {
  GameObject* prompt = StartPrompt();
  host.StepSeconds(300);
  engine::Destroy(prompt);
  // That makes 600 s in all, well past the 500 s mark: the wait must end with the object that
  // started it.
  host.StepSeconds(300);
  EXPECT_EQ(WindowCount(), 0u);
}

// The answers: good and bad are remembered for good, close asks again on the next start.
TEST_F(StoreLinks, AnswersDecideWhetherThePromptComesBack) {
  enum class Answer { Good, Bad, Close };
  struct Case {
    Answer answer;
    bool windowStays;
    bool rated;
    std::vector<std::string> opened;
  };
  const Case cases[] = {{Answer::Good, false, true, {kRatingPage}},
                        {Answer::Bad, true, true, {}},
                        {Answer::Close, false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Without the file no answer is stored, so each case begins as a first run.
    std::filesystem::remove(SavenLoad::PathOf(SavenLoad::kSavePrefsFile));
    auto fake = std::make_unique<engine::FakePlatform>();
    engine::FakePlatform* p = fake.get();
    engine::Device::SetPlatform(std::move(fake));
    GameObject* prompt = StartPrompt();
    host.StepSeconds(501);
    GoodnBad* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    host.Step(2);
    EXPECT_TRUE(world::save::Handler::inTalk()) << "opening the window locks the world";
    // Taken before the answer, because good and close destroy the window and the raw pointer must
    // not be used after that.
    engine::Ref<GameObject> windowObject(window->gameObject());
    if (c.answer == Answer::Good) window->GoodRate();
    if (c.answer == Answer::Bad) window->BadRate();
    if (c.answer == Answer::Close) window->CloseRateScreen();
    host.Step(2);
    EXPECT_EQ(static_cast<bool>(windowObject), c.windowStays);
    if (c.answer == Answer::Bad) {
      EXPECT_TRUE(window->thanksPanel->activeSelf());
    }
    if (!c.windowStays) {
      EXPECT_FALSE(world::save::Handler::inTalk()) << "closing the window unlocks the world";
    }
    EXPECT_EQ(SavenLoad::HasKey("IsRate"), c.rated);
    if (c.rated) {
      EXPECT_EQ(SavenLoad::GetInt("IsRate"), 1);
    }
    EXPECT_EQ(p->OpenedUrls(), c.opened);
    // The window stays after a bad answer. It has to go before the restart, or it would be counted
    // there as a newly opened one.
    if (windowObject) engine::DestroyImmediate(windowObject.get());
    engine::DestroyImmediate(prompt);

    // The next start of a prompt (a restart of the app reads the same file).
    StartPrompt();
    host.StepSeconds(501);
    // Good and bad stored the key, so 501 s bring no window; close stored nothing, so the prompt
    // opens one again.
    EXPECT_EQ(WindowCount(), c.rated ? 0u : 1u);
    // Leftovers have to go before the next case: an old window would be counted in it, and an old
    // prompt could open one during it.
    for (GoodnBad* w : GameObject::FindObjectsOfType<GoodnBad>(true)) engine::DestroyImmediate(w->gameObject());
    for (RateUsScript* r : GameObject::FindObjectsOfType<RateUsScript>(true)) engine::DestroyImmediate(r->gameObject());
  }
}

// The key's presence alone silences the prompt, whatever its value.
TEST_F(StoreLinks, AnyStoredAnswerSilencesThePrompt) {
  // 0 is the telling value: a check of the number instead of the key would take it for no answer.
  // A failed write would leave no key and make the test pointless, hence the ASSERT.
  ASSERT_TRUE(SavenLoad::SetInt("IsRate", 0));
  StartPrompt();
  host.StepSeconds(600);
  EXPECT_EQ(WindowCount(), 0u);
}

}  // namespace
}  // namespace app::widgets::test
