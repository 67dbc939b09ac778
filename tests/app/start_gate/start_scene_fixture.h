/*
 * Runs the start scene end to end for tests: each test gets its own app data folder, fake devices
 * and a running backend, and drives the scene frame by frame. SetUp prepares all of that before
 * any scene is loaded; a test may then leave stored state with SignUp or AcceptTermsEarlier, and
 * calls StartApp to bring up the gate. After that it acts through Click and Type and reads the
 * outcome through Gate, Ui and ToastText. Much of the client's state is static and outlives a
 * test, so both SetUp and TearDown clear it.
 */
#pragma once
// The real start scene on the headless host against the local backend: fake platform, Facebook
// and ads, scripted reachability, pointer clicks and typing through the event system.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/profile/player_profile.h"
#include "app/start_gate/authorization_ui.h"
#include "core/ads/advertisement_controller.h"
#include "core/localization/localization.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/toaster.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/device/fake_facebook.h"
#include "engine/device/fake_platform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "tools/test_backend/server/Server.h"

namespace app::start_gate::test {

inline constexpr const char* kStorePage = "https://store.example/kidslessons";

class StartSceneFixture : public ::testing::Test {
 protected:
  // The backend has to start before the settings are filled in, since its base URL goes into them.
  // The launcher scene name is static and would carry over from an earlier test, so it is cleared
  // too.
  void SetUp() override {
    appData_.emplace("start_gate");
    kl::test::ResetClientState();
    AuthorizationUI::LauncherSceneName.clear();
    auto platform = std::make_unique<engine::FakePlatform>();
    platform->SetKind(engine::PlatformKind::Android);
    // The raw pointer is taken before ownership moves into Device. It is only good while Device
    // keeps this fake, so a test that installs another platform must not use platform_ afterwards.
    platform_ = platform.get();
    engine::Device::SetPlatform(std::move(platform));
    auto facebook = std::make_unique<engine::FakeFacebook>();
    facebook_ = facebook.get();
    engine::Device::SetFacebook(std::move(facebook));
    engine::Device::SetAds(std::make_unique<engine::FakeAds>());
    backend = kl::test::StartBackend();
    backend->SetAppVersion("1.0");
    engine::Settings s;
    s.backendBaseUrl = backend->BaseUrl();
    s.storeUpdateAndroid = kStorePage;
    engine::Settings::SetCurrent(s);
    core::rest::RestClient::Reset();
  }

  // The backend stops first, then client state is cleared while the temporary app data still
  // exists. The host is a member and goes only later, with the fixture itself.
  void TearDown() override {
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    return kl::test::PumpUntil(host, done, maxFrames);
  }
  template <class T>
  T Run(engine::Task<T> task) {
    // The ASSERT macros need a function that returns void, so a timeout is recorded with EXPECT
    // here.
    EXPECT_TRUE(kl::test::PumpUntilDone(host, task)) << "the call did not complete";
    return task.Result();
  }

  // Loads build index 0 and waits for its gate.
  void StartApp() {
    engine::SceneManager::LoadSceneAsync(0);
    ASSERT_TRUE(PumpUntil([] { return Gate() != nullptr; }, 30)) << "the start scene has no gate";
  }
  static AuthorizationUI* Gate() { return engine::GameObject::FindObjectOfType<AuthorizationUI>(); }
  static std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }
  // The gate is looked up afresh in each frame, so a scene change during the wait leaves no stale
  // pointer; while there is no gate the wait simply goes on.
  bool WaitForStage(AuthorizationUI::Stage stage) {
    return PumpUntil([stage] { return Gate() && Gate()->stage() == stage; });
  }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  // An active object by its path below the start canvas.
  static engine::GameObject* Ui(const std::string& path) { return engine::GameObject::Find("Start Canvas/" + path); }

  // Registers a player through the client: its credentials are stored, as after an earlier run,
  // and the header is dropped again, as in a fresh process.
  core::rest::AuthorizationData SignUp(const std::string& login) {
    core::rest::AuthorizationData data = kl::test::RegisterPlayer(host, login).value_or(core::rest::AuthorizationData{});
    core::rest::AccessTokenCache::SetAuthorizationData(data);
    core::rest::RestClient::Reset();
    return data;
  }
  void AcceptTermsEarlier() {
    engine::PlayerPrefs::SetString(AuthorizationUI::TermsAcceptedKey, "True");
    engine::PlayerPrefs::Save();
  }

  // A press and release at the middle of the object's rectangle, through the event system.
  void Click(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    kl::test::TapRect(host, g);
  }
  void Type(engine::GameObject* field, const std::string& text) {
    Click(field);
    // The click gives the field focus, and the text waits in the feed until the next step delivers
    // it. The whole content is compared, so a character the field drops or changes fails here.
    engine::InputFeed::AddText(text);
    host.Step();
    ASSERT_EQ(field->GetComponent<engine::InputField>()->text(), text) << field->name();
  }
  static bool Interactable(engine::GameObject* g) {
    if (!g) return false;
    if (auto* b = g->GetComponent<engine::Button>()) return b->interactable();
    if (auto* f = g->GetComponent<engine::InputField>()) return f->interactable();
    return false;
  }
  // The text of the toast now on screen, or none.
  static std::optional<std::string> ToastText() {
    // Three outcomes are kept apart: no value when there is no toast or it is already destroyed,
    // the first non-empty text, and an empty string for a toast without any text.
    engine::GameObject* toast = core::shell::Toaster::clone.get();
    if (!toast || toast->IsDestroyed()) return std::nullopt;
    for (auto* t : toast->GetComponentsInChildren<engine::Text>(true))
      if (!t->text().empty()) return t->text();
    return std::string();
  }
  static std::string LabelOf(engine::GameObject* g) {
    auto* t = g ? g->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;
  engine::FakePlatform* platform_ = nullptr;
  engine::FakeFacebook* facebook_ = nullptr;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace app::start_gate::test
