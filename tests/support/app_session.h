#pragma once
// The client side of a test that drives the app's pages against the local backend: fresh
// process-wide state before it, nothing of it left behind after.
#include <memory>
#include <optional>
#include <string>

#include "app/profile/player_profile.h"
#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/localization/localization.h"
#include "core/media_store/cached_sprites.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "engine/device/device.h"
#include "engine/input/input_feed.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/settings/settings.h"
#include "engine/storage/memory_credential_store.h"
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace kl::test {

// In-memory credentials, a reachable network, no offline toast, empty caches, no statistics and
// no profile; connections are not kept alive, so a backend stops without waiting for them.
inline void ResetClientState() {
  engine::InputFeed::Reset();
  core::rest::AccessTokenCache::SetStore(std::make_unique<engine::MemoryCredentialStore>());
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  core::rest::RestClient::onOffline = [] {};
  core::media_store::CachedSprites::Reset();
  // The profile module wires the player-id source once per process; keep it across the reset.
  auto provider = core::lesson_stats::LessonStatistic::profileProvider;
  core::lesson_stats::LessonStatistic::Reset();
  core::lesson_stats::LessonStatistic::profileProvider = provider;
  core::lesson_stats::ServerRequests::Reset();
  app::profile::PlayerProfile::Reset();
  core::localization::Localization::Reset();
  engine::HttpClient::Shared().SetDefaultHeader("Connection", "close");
}

// Undoes ResetClientState and whatever devices and settings the test put in place.
inline void ClearClientState() {
  engine::InputFeed::Reset();
  app::profile::PlayerProfile::Reset();
  core::ads::AdvertisementController::Reset();
  core::media_store::CachedSprites::Reset();
  engine::Device::Reset();
  engine::HttpClient::Shared().RemoveDefaultHeader("Connection");
  engine::Reachability::SetOverride(std::nullopt);
  core::rest::RestClient::onOffline = nullptr;
  engine::Settings::ResetCurrent();
}

// A local backend on a free port with a light password hash, and the app pointed at it.
inline std::unique_ptr<test_backend::Server> StartBackend() {
  test_backend::ServerOptions o;
  o.passwordIterations = 1000;
  auto backend = std::make_unique<test_backend::Server>(o);
  backend->Start(0);
  PointAppAt(backend->BaseUrl());
  return backend;
}

// Registers and signs in a player on `backend` and sends the lesson's statistics under its id;
// 0 (with a test failure) when the registration is refused.
inline int SignInLessonPlayer(engine::HeadlessHost& host, test_backend::Server& backend, const std::string& login,
                              int lessonId) {
  auto auth = RegisterPlayer(host, login);
  EXPECT_TRUE(auth) << "no player " << login;
  if (!auth) return 0;
  SignInWith(*auth);
  const int id = backend.PlayerIdForLogin(login).value_or(0);
  EXPECT_GT(id, 0);
  core::lesson_stats::LessonStatistic::profileProvider = [id] { return engine::FromResult(std::optional<int>(id)); };
  core::lesson_stats::LessonStatistic::SetCurrentLessonId(lessonId);
  return id;
}

}  // namespace kl::test
