#pragma once
// A fresh engine on the real content, the fake advertising service, and a signed-in player at the
// local backend; a pump steps frames until a task or a condition completes (bounded).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ads/advertisement_controller.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/async/task.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/host/headless_host.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/player_prefs.h"
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace app::rewards::test {

class RewardsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("rewards");
    core::rest::AccessTokenCache::SetStore(std::make_unique<engine::MemoryCredentialStore>());
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::HttpClient::Shared().SetDefaultHeader("Connection", "close");
    auto fake = std::make_unique<engine::FakeAds>();
    ads = fake.get();
    engine::Device::SetAds(std::move(fake));
    core::ads::AdvertisementController::Reset();
  }

  void TearDown() override {
    core::ads::AdvertisementController::Reset();
    server_.reset();
    engine::HttpClient::Shared().RemoveDefaultHeader("Connection");
    engine::Device::Reset();
    engine::Reachability::SetOverride(std::nullopt);
    appData_.reset();
  }

  // Starts a backend with this draw seed and signs a new player in; returns the player's id.
  int StartBackend(std::uint32_t seed = 1) {
    server_.reset();
    test_backend::ServerOptions o;
    o.passwordIterations = 1000;
    o.randomSeed = seed;
    server_ = std::make_unique<test_backend::Server>(o);
    server_->Start(0);
    kl::test::PointAppAt(server_->BaseUrl());
    core::rest::QuickRegistrationData q;
    q.gender = core::rest::Gender::Male;
    auto auth = Run(core::rest::ServerRequests::RegisterQuickAsync(q));
    EXPECT_EQ(auth.status, "Success");
    if (!auth.data) return 0;
    core::rest::RestClient::SetAuthorizationToken(auth.data->type.value_or("Bearer"), auth.data->accessToken.value_or(""));
    auto profile = Run(core::rest::ServerRequests::GetPlayerProfileAsync());
    EXPECT_TRUE(profile.data.has_value());
    return profile.data ? profile.data->playerId : 0;
  }

  test_backend::Server& server() { return *server_; }

  template <class T>
  bool Pump(engine::Task<T>& task, int maxFrames = 3000) {
    return kl::test::PumpUntilDone(host, task, maxFrames);
  }
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(Pump(task)) << "the call did not complete";
    return task.Result();
  }
  // Steps frames until `done` holds; false when it never did.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::HttpClient::Shared().WaitForActivity(5);
      host.Step();
    }
    return done();
  }
  // Steps frames, letting replies arrive, for a while of game time.
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      engine::HttpClient::Shared().WaitForActivity(2);
      host.Step();
    }
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  engine::FakeAds* ads = nullptr;

 private:
  std::optional<kl::test::TempAppData> appData_;
  std::unique_ptr<test_backend::Server> server_;
};

}  // namespace app::rewards::test
