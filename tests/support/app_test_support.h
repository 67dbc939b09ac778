#pragma once
// Shared by the tests of the app's code that run against the backend: a private app data folder,
// pointing the app at a backend, and stepping frames until a task ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/async/task.h"
#include "engine/host/headless_host.h"
#include "engine/net/http_client.h"
#include "engine/settings/settings.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"

namespace kl::test {

// A fresh app data folder for the running test, with preferences read from it; removed after.
class TempAppData {
 public:
  explicit TempAppData(const std::string& tag)
      : folder_(std::filesystem::temp_directory_path() /
                ("kl_" + tag + "_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::AppData::SetFolder(folder_);
    engine::PlayerPrefs::Unload();
  }
  ~TempAppData() {
    engine::PlayerPrefs::Unload();
    engine::AppData::ResetFolder();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TempAppData(const TempAppData&) = delete;
  TempAppData& operator=(const TempAppData&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Points the settings, and so the REST client and its addresses, at a backend.
inline void PointAppAt(const std::string& baseUrl) {
  engine::Settings s;
  s.backendBaseUrl = baseUrl;
  engine::Settings::SetCurrent(s);
  core::rest::RestClient::Reset();
}

// Steps frames until `done` holds, bounded; the wait lets the network make progress.
inline bool PumpUntil(engine::HeadlessHost& host, const std::function<bool()>& done, int maxFrames = 3000) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    engine::HttpClient::Shared().WaitForActivity(5);
    host.Step();
  }
  return done();
}

template <class T>
bool PumpUntilDone(engine::HeadlessHost& host, engine::Task<T>& task, int maxFrames = 3000) {
  return PumpUntil(host, [&task] { return task.IsCompleted(); }, maxFrames);
}

// Registers a player with a password derived from its login; none (with a test failure) when refused.
inline std::optional<core::rest::AuthorizationData> RegisterPlayer(engine::HeadlessHost& host, const std::string& login) {
  core::rest::RegistrationData reg;
  reg.login = login;
  reg.password = "pass-" + login;
  reg.gender = "Female";
  reg.birthYear = 2016;
  auto task = core::rest::ServerRequests::RegisterAsync(reg);
  EXPECT_TRUE(PumpUntilDone(host, task)) << "the registration did not complete";
  auto reply = task.Result();
  EXPECT_EQ(reply.status, "Success") << reply.message;
  return reply.data;
}

// Stores the credentials and sends them with every later request.
inline void SignInWith(const core::rest::AuthorizationData& data) {
  core::rest::AccessTokenCache::SetAuthorizationData(data);
  core::rest::RestClient::SetAuthorizationToken(core::rest::AccessTokenCache::Scheme(),
                                                core::rest::AccessTokenCache::AccessToken());
}

}  // namespace kl::test
