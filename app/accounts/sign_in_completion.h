#pragma once
// What every sign-in ends with: the loading overlay, the credentials stored and sent from now
// on, and the launcher scene in place of the start scene.
#include "core/rest/account_models.h"
#include "engine/async/task.h"
#include "engine/core/game_object.h"

namespace app::accounts {

// Stores the credentials and sets the shared authorization header.
void StoreCredentials(const core::rest::AuthorizationData& data);
// Loads the launcher scene and waits for it. False (logged, overlay hidden again) when the scene
// cannot be loaded, so the page can unlock its controls.
engine::Task<bool> CompleteSignIn(engine::Ref<engine::GameObject> loadingScreen, core::rest::AuthorizationData data);
engine::Task<bool> LoadLauncherScene();

}  // namespace app::accounts
