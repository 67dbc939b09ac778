/*
 * Leads start-up from the loading screen to the launcher, the update page or the sign-in pages.
 * StartSequence waits for a network, runs the version check and then starts LoadGameLauncher,
 * which tries the stored tokens by fetching the profile. Both loop through WaitForTheBackend when
 * the backend is out of reach and a stored session exists; other failures go to ShowSignInPages.
 * stage_ records the current step, while the tokens, the profile and the launcher's scene name
 * live in statics shared with other code.
 */
#include "app/start_gate/authorization_ui.h"

#include <exception>

#include "app/profile/player_profile.h"
#include "app/start_gate/app_version.h"
#include "app/start_gate/data_privacy_opt_in_flow.h"
#include "core/ads/advertisement_controller.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/on_scene_openning.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"

namespace app::start_gate {

KL_REGISTER(AuthorizationUI)

bool AuthorizationUI::IsTermsAccepted() { return engine::PlayerPrefs::HasKey(TermsAcceptedKey); }

// One empty token is enough to count as corrupted, since a session needs both.
bool AuthorizationUI::TokenCorrupted() {
  return core::rest::AccessTokenCache::AccessToken().empty() || core::rest::AccessTokenCache::RefreshToken().empty();
}

void AuthorizationUI::SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void AuthorizationUI::Awake() {
  // The engine has no hook before the first scene; the gate's waking is the earliest moment.
  // Switching off again on a later visit changes nothing.
  DataPrivacyOptInFlow::InitStepOne();
  // InitStepOne has been called by now, ahead of the advertising Init that the sequence makes.
  StartRoutine([this] { return StartSequence(); });
}

void AuthorizationUI::AcceptTerms() {
  // IsTermsAccepted tests only that the key exists, so the stored text itself has no effect.
  engine::PlayerPrefs::SetString(TermsAcceptedKey, "True");
  // Saved at once: closing the app before start-up ends keeps the acceptance.
  engine::PlayerPrefs::Save();
  SetShown(termsOfUsePage, false);
}

void AuthorizationUI::CloseLanguagePage() { SetShown(selectLanguagePage, false); }

engine::Task<void> AuthorizationUI::StartSequence() {
  engine::PlatformService& platform = engine::Device::Platform();
  platform.SetTargetFrameRate(engine::PlatformService::kDefaultFrameRate);
  platform.SetVSyncCount(1);
  core::ads::AdvertisementController::Init();
  SetShown(loadingScreen, true);

  if (!engine::Reachability::IsReachable()) {
    stage_ = Stage::WaitingForConnection;
    SetShown(internetNotReachable, true);
    // No time limit: the child may take as long as needed to connect.
    while (!engine::Reachability::IsReachable()) co_await engine::NextFrame();
    SetShown(internetNotReachable, false);
  }

  if (loadingScreen)
    if (auto* image = loadingScreen->GetComponent<engine::Image>())
      core::shell::OnSceneOpenning::imagefromAnotherScen = image->sprite;
  // Set before the first path that can end on the sign-in pages, because they read it, as does
  // LoadGameLauncher.
  LauncherSceneName = LauncherScene;

  // The pages are put up and not awaited: the version check and the sign-in go on while they are
  // open.
  if (!IsTermsAccepted()) {
    SetShown(termsOfUsePage, true);
    SetShown(selectLanguagePage, true);
  }

  bool valid = false;
  // Repeats only while the backend is unreachable and a stored session exists; the other outcomes
  // leave the loop or the routine. The wait comes after the handlers because C++ does not allow
  // co_await inside a catch block.
  while (true) {
    stage_ = Stage::CheckingVersion;
    // BackendUnreachable is a runtime_error, so its handler must stand before the one for
    // std::exception, or the retry would never be reached.
    try {
      valid = co_await CheckAppVersionValid();
      break;
    } catch (const BackendUnreachable& e) {
      engine::Log::Warning(std::string("AuthorizationUI: the version check failed: ") + e.what());
      // With no stored session there is nothing to preserve, so a new sign-in may begin without
      // waiting.
      if (!HasStoredSession()) {
        ShowSignInPages();
        co_return;
      }
    } catch (const std::exception& e) {
      // A check that cannot complete must not keep the child on the loading screen.
      engine::Log::Warning(std::string("AuthorizationUI: the version check failed: ") + e.what());
      ShowSignInPages();
      co_return;
    }
    // A returning child whose backend is away would otherwise register as a new child.
    co_await WaitForTheBackend();
  }
  // Takes down the page WaitForTheBackend leaves up; on a first-try success it is already hidden.
  SetShown(internetNotReachable, false);
  // The sequence ends on the update page and the stored tokens are not tried.
  if (!valid) {
    stage_ = Stage::UpdateRequired;
    SetShown(updateAppPage, true);
    co_return;
  }
  StartRoutine([this] { return LoadGameLauncher(); });
}

engine::Task<bool> AuthorizationUI::CheckAppVersionValid() {
  core::rest::Jsend<std::optional<core::rest::AppVersionData>> reply;
  // A time-out arrives as a cancellation and is turned into BackendUnreachable, so that
  // StartSequence treats it like a lost connection.
  try {
    reply = co_await core::rest::ServerRequests::GetAppVersionAsync();
  } catch (const engine::OperationCanceledError&) {
    throw BackendUnreachable("the version request timed out");
  }
  // Tested before the data, since such a reply would otherwise count as one without data and end
  // on the sign-in pages instead of being tried again.
  if (reply.status == core::rest::RestClient::NoInternetConnectionStatus)
    throw BackendUnreachable("no whole version reply came (" + reply.message + ")");
  if (!reply.data || !reply.data->version)
    throw std::runtime_error("the version reply carries no data (status \"" + reply.status + "\", \"" + reply.message +
                             "\")");
  const std::string appVersion = engine::Device::Platform().AppVersion();
  const auto valid = IsAppVersionValid(appVersion, *reply.data->version);
  // No comparison result is an error and not a false, so an unreadable version does not put up the
  // update page.
  if (!valid) throw std::runtime_error("a version is no number: app '" + appVersion + "', backend '" +
                                       *reply.data->version + "'");
  co_return *valid;
}

engine::Task<void> AuthorizationUI::LoadGameLauncher() {
  if (!core::rest::AccessTokenCache::HasAccessToken() || TokenCorrupted()) {
    ShowSignInPages();
    co_return;
  }
  stage_ = Stage::SigningIn;
  // The credentials are set before the profile request, whose reply decides whether the session
  // still holds.
  core::rest::RestClient::SetAuthorizationToken(core::rest::AccessTokenCache::Scheme(),
                                                core::rest::AccessTokenCache::AccessToken());
  core::rest::Jsend<std::optional<core::rest::PlayerData>> reply;
  while (true) {
    // Set again on each pass, because WaitForTheBackend has changed the stage in between.
    stage_ = Stage::SigningIn;
    try {
      reply = co_await core::rest::ServerRequests::GetPlayerProfileAsync();
      // Leaves the loop on any status but the no-connection one; a refusal by the backend is
      // therefore not retried, and is judged below.
      if (reply.status != core::rest::RestClient::NoInternetConnectionStatus) break;
      engine::Log::Warning("AuthorizationUI: the profile fetch did not reach the backend: " + reply.message);
    } catch (const engine::OperationCanceledError&) {
      engine::Log::Warning("AuthorizationUI: the profile fetch timed out");
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("AuthorizationUI: the profile fetch failed: ") + e.what());
      ShowSignInPages();
      co_return;
    }
    // The stored session is checked once the backend answers; until then it is not replaced.
    co_await WaitForTheBackend();
  }
  SetShown(internetNotReachable, false);
  if (reply.status != core::rest::RestClient::SuccessStatus) {
    ShowSignInPages();  // the stored credentials stay
    co_return;
  }
  // Published before the scene loads, so code there can use it at once; PlayerLives, for one,
  // waits for this value.
  app::profile::PlayerProfile::Profile = reply.data;
  stage_ = Stage::Launcher;
  engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(LauncherSceneName);
  co_await engine::Await(load);
  // Known only after the await. A failed load moves the stage from Launcher to SignInPages.
  if (load->failed) {
    engine::Log::Error("AuthorizationUI: the launcher scene '" + LauncherSceneName + "' cannot be loaded: " + load->error);
    ShowSignInPages();
  }
}

bool AuthorizationUI::HasStoredSession() {
  return core::rest::AccessTokenCache::HasAccessToken() && !TokenCorrupted();
}

// Returning means only that a retry is due: at least 3000 ms have passed and the device has a
// network. The caller finds out whether the backend answers, and hides the page once it does.
engine::Task<void> AuthorizationUI::WaitForTheBackend() {
  stage_ = Stage::WaitingForBackend;
  SetShown(internetNotReachable, true);
  co_await engine::Delay(kBackendRetryMs);
  // Without a network there is nothing to try (and no toast to show every few seconds).
  while (!engine::Reachability::IsReachable()) co_await engine::NextFrame();
}

// The common end of the failed paths. It leaves stored tokens untouched, so a later start can try
// them again.
void AuthorizationUI::ShowSignInPages() {
  stage_ = Stage::SignInPages;
  SetShown(loadingScreen, false);
}

void AuthorizationUI::Reflect(engine::Reflector<AuthorizationUI>& r) {
  r.Field("LauncherScene", &AuthorizationUI::LauncherScene)
      .Field("loadingScreen", &AuthorizationUI::loadingScreen)
      .Field("internetNotReachable", &AuthorizationUI::internetNotReachable)
      .Field("updateAppPage", &AuthorizationUI::updateAppPage)
      .Field("termsOfUsePage", &AuthorizationUI::termsOfUsePage)
      .Field("selectLanguagePage", &AuthorizationUI::selectLanguagePage);
  r.Method("AcceptTerms", &AuthorizationUI::AcceptTerms);
  r.Method("CloseLanguagePage", &AuthorizationUI::CloseLanguagePage);
}

}  // namespace app::start_gate
