#pragma once
// A fresh engine and an empty media store against the local backend (seeded with 7 films,
// 3 serials, 5 songs and 4 audiobooks with cover pictures), and a pump that steps frames
// until a task completes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/media_store/sng_store_models.h"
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
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace core::media_store::test {

class MediaFixture : public ::testing::Test {
 protected:
  static std::string SeedFile() { return std::string(KL_SOURCE_DIR) + "/content/backend/seed.json"; }

  void SetUp() override {
    appData_.emplace("media");
    rest::AccessTokenCache::SetStore(std::make_unique<engine::MemoryCredentialStore>());
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    rest::RestClient::onOffline = [this] { ++toasts; };
    sngStoreModels::Reset();
    // No kept-alive connections: the backend then stops without waiting for them.
    engine::HttpClient::Shared().SetDefaultHeader("Connection", "close");
    StartBackend(SeedFile());
  }

  void TearDown() override {
    server_.reset();
    engine::HttpClient::Shared().RemoveDefaultHeader("Connection");
    sngStoreModels::Reset();
    engine::Reachability::SetOverride(std::nullopt);
    rest::RestClient::onOffline = nullptr;
    appData_.reset();
  }

  void StartBackend(const std::string& seed) {
    server_.reset();
    test_backend::ServerOptions o;
    o.seedPath = seed;
    o.passwordIterations = 1000;
    server_ = std::make_unique<test_backend::Server>(o);
    server_->Start(0);
    kl::test::PointAppAt(server_->BaseUrl());
  }

  // A seed of our own, next to no covers.
  std::string WriteSeed(const std::string& json) {
    const auto path = appData_->folder() / "seed.json";
    std::ofstream(path) << json;
    return path.string();
  }

  test_backend::Server& server() { return *server_; }
  std::string Cover(const std::string& name) const { return server_->BaseUrl() + "covers/" + name + ".png"; }

  template <class T>
  bool Pump(engine::Task<T>& task, int maxFrames = 3000) {
    return kl::test::PumpUntilDone(host, task, maxFrames);
  }
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(Pump(task)) << "the call did not complete";
    return task.Result();
  }

  // Arms a one-shot marker reply on an endpoint. Untouched() then tells whether no request
  // reached that endpoint since (the marker is still there for a request of our own).
  void ArmProbe(const std::string& endpoint) {
    test_backend::Fault f;
    f.endpoint = endpoint;
    f.method = "GET";
    f.status = kProbe;
    f.httpStatus = 418;  // read by downloads; envelope readers look at the status
    f.times = 1;
    server_->InjectFault(f);
  }
  template <class TView>
  bool Untouched() {
    auto reply = Run(rest::ServerRequests::GetSNG<TView, std::optional<sngPage<TView>>>(1, 1, {}));
    server_->ClearFaults();
    return reply.status == kProbe;
  }
  bool CoverUntouched(const std::string& name) {
    auto reply = Run(rest::RestClient::DownloadFileBytesAsync(Cover(name), {}));
    server_->ClearFaults();
    return reply.status == rest::RestClient::HttpErrorStatus;
  }

  static constexpr const char* kProbe = "Probe";
  engine::HeadlessHost host;
  int toasts = 0;

 private:
  std::optional<kl::test::TempAppData> appData_;
  std::unique_ptr<test_backend::Server> server_;
};

}  // namespace core::media_store::test
