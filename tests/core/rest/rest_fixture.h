#pragma once
// Shared set-up for the backend connection tests: a fresh engine, an in-memory credential
// store, preferences in a temporary folder, the network reported up, the settings pointing at
// a local server, and a pump that steps frames until a task completes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rest/access_token_cache.h"
#include "core/rest/api_url.h"
#include "core/rest/rest_client.h"
#include "engine/async/task.h"
#include "engine/host/headless_host.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"

#include "tests/support/app_test_support.h"

namespace core::rest::test {

class RestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("rest");
    AccessTokenCache::SetStore(std::make_unique<engine::MemoryCredentialStore>());
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RestClient::onOffline = [this] { ++toasts; };
    engine::SceneManager::SetBuildList({"Scenes/Start.scene.json"});
    engine::SceneManager::SetSceneBuilder([this](const std::string& path, int index) {
      startSceneLoads += index == 0 ? 1 : 0;
      return std::make_unique<engine::Scene>("Start", path, index);
    });
  }

  void TearDown() override {
    engine::Time::SetWallClock(nullptr);
    engine::Reachability::SetOverride(std::nullopt);
    RestClient::onOffline = nullptr;
    engine::HttpClient::Shared().SetTimeout(std::chrono::seconds(100));
    appData_.reset();
  }

  // Points the settings (and so the client and the addresses) at a server.
  void UseBackend(const std::string& baseUrl) {
    kl::test::PointAppAt(baseUrl);
  }

  // Steps frames until the task completes, bounded; the wait lets the network make progress.
  template <class T>
  bool Pump(engine::Task<T>& task, int maxFrames = 3000) {
    return kl::test::PumpUntilDone(host, task, maxFrames);
  }
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(Pump(task)) << "the call did not complete";
    return task.Result();
  }

  // Pins the wall clock to a UTC moment.
  static void SetUtcNow(std::chrono::system_clock::time_point t) {
    engine::Time::SetWallClock([t] { return t; });
  }

  static void StoreCredentials(const std::string& scheme, const std::string& access, const std::string& refresh,
                               const std::string& expiry) {
    auto& store = AccessTokenCache::Store();
    store.Set(AccessTokenCache::PrefsKey::Scheme, scheme);
    store.Set(AccessTokenCache::PrefsKey::AccessToken, access);
    store.Set(AccessTokenCache::PrefsKey::RefreshToken, refresh);
    store.Set(AccessTokenCache::PrefsKey::AccessTokenExpirationDateUtc, expiry);
  }

  engine::HeadlessHost host;
  int toasts = 0;
  int startSceneLoads = 0;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace core::rest::test
