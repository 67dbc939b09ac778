#pragma once
// A fresh engine, an empty profile and photo cache, and a signed-up player on the local
// backend; a pump that steps frames until a condition holds, bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/profile/player_profile.h"
#include "core/media_store/cached_sprites.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/async/task.h"
#include "engine/host/headless_host.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/player_prefs.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace app::profile::test {

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("profile");
    kl::test::ResetClientState();
    backend = kl::test::StartBackend();
  }

  void TearDown() override {
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  // Registers a player through the client and uses its credentials from then on.
  void SignUp(const std::string& login) {
    auto data = kl::test::RegisterPlayer(host, login);
    ASSERT_TRUE(data);
    kl::test::SignInWith(*data);
  }

  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    return kl::test::PumpUntil(host, done, maxFrames);
  }
  template <class T>
  bool Pump(engine::Task<T>& task) {
    return PumpUntil([&] { return task.IsCompleted(); });
  }
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(Pump(task)) << "the call did not complete";
    return task.Result();
  }

  engine::HeadlessHost host;
  std::unique_ptr<test_backend::Server> backend;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace app::profile::test
