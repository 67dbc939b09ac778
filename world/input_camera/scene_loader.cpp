/*
 * Takes the player from the world to another scene. The named route runs as a routine, because it
 * may have to wait for the world save before it shows the load screen and switches. The launcher
 * route does neither fade nor save and switches at once.
 */
#include "world/input_camera/scene_loader.h"

#include <exception>

#include "core/media_store/cached_sprites.h"
#include "core/shell/loading_screen.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace world::input_camera {

KL_REGISTER(SceneLoader)

void SceneLoader::Loader(const std::string& sceneName) {
  // The name is captured by value, since the routine may outlive the caller's string.
  StartRoutine([this, sceneName] { return Leave(sceneName); });
}

engine::Task<void> SceneLoader::Leave(std::string sceneName) {
  if (core::shell::OnSceneOpenning* f = fading.get()) f->OnSceneDisable();
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (active && active->name() == core::shell::LoadingScreen::launcher3DScene && saveWorld) {
    std::string error;
    try {
      co_await saveWorld();
    } catch (const std::exception& e) {
      error = e.what();
    }
    // The text is carried out of the try block, so a save that throws still reaches the switch
    // below.
    if (!error.empty()) engine::Log::Errorf("Leaving the world without saving it: {}", error);
  }
  core::shell::Toaster::ShowLoadScreen();
  // Not awaited: the switch does not wait for the sprites to be released.
  core::media_store::CachedSprites::SngReleaseSpriteMemory().Forget();
  core::shell::LoadingScreen::SwitchtoScene(sceneName);
}

void SceneLoader::LaunchersLoader() {
  core::shell::Toaster::ShowLoadScreen();
  core::shell::LoadingScreen::SwitchtoScene(core::shell::LoadingScreen::CurrentLauncherSceneName);
}

void SceneLoader::Reflect(engine::Reflector<SceneLoader>& r) {
  r.Field("fading", &SceneLoader::fading)
      .Method("Loader", &SceneLoader::Loader)
      .Method("LaunchersLoader", &SceneLoader::LaunchersLoader);
}

}  // namespace world::input_camera
