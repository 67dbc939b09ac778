#pragma once
// What every road through the app starts from: a fresh client on an Android-like device with
// fake accounts and ads, no launcher or mini-game remembered, and a local backend it talks to.
#include <memory>

#include "app/start_gate/authorization_ui.h"
#include "core/shell/loading_screen.h"
#include "core/shell/mini_game_requester.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/device/fake_facebook.h"
#include "engine/device/fake_platform.h"
#include "tests/support/app_session.h"
#include "tools/test_backend/server/Server.h"

namespace e2e {

inline std::unique_ptr<test_backend::Server> StartRoadSession() {
  kl::test::ResetClientState();
  app::start_gate::AuthorizationUI::LauncherSceneName.clear();
  core::shell::LoadingScreen::CurrentLauncherSceneName.clear();
  core::shell::MiniGameRequester::RequestedMiniGamePath.clear();
  auto platform = std::make_unique<engine::FakePlatform>();
  platform->SetKind(engine::PlatformKind::Android);
  engine::Device::SetPlatform(std::move(platform));
  engine::Device::SetFacebook(std::make_unique<engine::FakeFacebook>());
  engine::Device::SetAds(std::make_unique<engine::FakeAds>());
  auto backend = kl::test::StartBackend();
  backend->SetAppVersion("1.0");
  return backend;
}

}  // namespace e2e
