/*
 * Holds the shared end of signing in: the credentials go into the token cache and the REST client,
 * then the launcher scene is loaded. Registration uses the two steps separately, while
 * CompleteSignIn joins them under a loading overlay.
 */
#include "app/accounts/sign_in_completion.h"

#include <string>

#include "app/start_gate/authorization_ui.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace app::accounts {

void StoreCredentials(const core::rest::AuthorizationData& data) {
  // The cache is filled first because the scheme and token below are read back from it.
  core::rest::AccessTokenCache::SetAuthorizationData(data);
  core::rest::RestClient::SetAuthorizationToken(core::rest::AccessTokenCache::Scheme(),
                                                core::rest::AccessTokenCache::AccessToken());
}

engine::Task<bool> LoadLauncherScene() {
  const std::string name = app::start_gate::AuthorizationUI::LauncherSceneName;
  engine::AsyncOperationPtr load = engine::SceneManager::LoadSceneAsync(name);
  co_await engine::Await(load);
  if (load->failed) {
    engine::Log::Error("Sign-in: the launcher scene '" + name + "' cannot be loaded: " + load->error);
    co_return false;
  }
  co_return true;
}

// The parameters are taken by value, so the coroutine frame keeps the overlay reference through
// the wait.
engine::Task<bool> CompleteSignIn(engine::Ref<engine::GameObject> loadingScreen, core::rest::AuthorizationData data) {
  if (loadingScreen) loadingScreen->SetActive(true);
  StoreCredentials(data);
  const bool loaded = co_await LoadLauncherScene();
  // After a successful load the overlay is left showing.
  if (!loaded && loadingScreen) loadingScreen->SetActive(false);
  co_return loaded;
}

}  // namespace app::accounts
