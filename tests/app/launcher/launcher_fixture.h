#pragma once
// The real content on the headless host, a local backend, and pointer clicks on UI objects.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launcher/category_view.h"
#include "app/launcher/launcher_back_button_v2.h"
#include "app/launcher/launcher_v2.h"
#include "app/launcher/lesson_view.h"
#include "app/profile/player_profile.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/localization/localization.h"
#include "core/media_store/cached_sprites.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/loading_screen.h"
#include "core/shell/mini_game_requester.h"
#include "engine/content/resources.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/ui/text.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "tools/test_backend/server/Server.h"

namespace app::launcher::test {

class LauncherFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("launcher");
    kl::test::ResetClientState();
    backend = kl::test::StartBackend();
  }

  void TearDown() override {
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  // Registers a player and signs in with its credentials; returns its player id.
  int SignUp(const std::string& login) {
    auto data = kl::test::RegisterPlayer(host, login);
    if (!data) return 0;
    kl::test::SignInWith(*data);
    return backend->PlayerIdForLogin(login).value_or(0);
  }

  // A loaded profile without a backend fetch.
  static void GiveProfile(bool tasIx) {
    core::rest::PlayerData p;
    p.playerId = 7;
    p.isTasIx = tasIx;
    app::profile::PlayerProfile::Profile = p;
  }

  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return kl::test::PumpUntil(host, done, maxFrames);
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
  bool OpenScene(const std::string& name) {
    if (!engine::SceneManager::LoadScene(name)) return false;
    host.Step(2);  // awake, start, layout
    return Active() == name;
  }
  bool WaitForScene(const std::string& name) {
    return PumpUntil([&] { return Active() == name; });
  }

  // A press and release at the middle of the object's rectangle, through the event system.
  void Click(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    // Tiles made this frame are laid out beside the ones leaving at its end: let it settle.
    host.Step();
    kl::test::TapRect(host, g);
  }

  static LauncherV2* Launcher() { return LauncherV2::Instance().get(); }
  // The captions of the active tiles under a container, in order.
  template <class View>
  static std::vector<std::string> Captions(engine::GameObject* content) {
    std::vector<std::string> out;
    if (!content) return out;
    for (const auto& child : content->children()) {
      if (child->IsDestroyed() || !child->activeSelf()) continue;
      if (auto* v = child->GetComponent<View>())
        if (auto* t = v->nameLabel.get()) out.push_back(t->text());
    }
    return out;
  }
  template <class View>
  static engine::GameObject* Tile(engine::GameObject* content, const std::string& caption) {
    if (!content) return nullptr;
    for (const auto& child : content->children()) {
      if (child->IsDestroyed()) continue;
      if (auto* v = child->GetComponent<View>())
        if (auto* t = v->nameLabel.get(); t && t->text() == caption) return child.get();
    }
    return nullptr;
  }
  static std::vector<std::string> CategoryCaptions() { return Captions<CategoryView>(Launcher()->categoryContent.get()); }
  static std::vector<std::string> LessonCaptions() { return Captions<LessonView>(Launcher()->lessonContent.get()); }
  static engine::GameObject* CategoryTile(const std::string& c) { return Tile<CategoryView>(Launcher()->categoryContent.get(), c); }
  static engine::GameObject* LessonTile(const std::string& c) { return Tile<LessonView>(Launcher()->lessonContent.get(), c); }

  std::unique_ptr<test_backend::Server> backend;
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace app::launcher::test
