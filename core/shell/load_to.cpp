/*
 * A press starts Leave, which begins the cover's closing fade, waits for the installed save if the
 * active scene is the 3D world, and then asks LoadingScreen for the target scene. When the save
 * throws, the cover is reopened and no switch happens. Both static hooks are optional.
 */
#include "core/shell/load_to.h"

#include <exception>

#include "core/shell/loading_screen.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"

namespace core::shell {

KL_REGISTER(LoadTo)

void LoadTo::Start() {
  // The hook has to be installed before this runs, or the portal is not registered.
  if (onAddButton) onAddButton(gameObject());
  MainCamera = engine::Camera::main();
}

void LoadTo::Update() {
  if (MainCamera) transform()->LookAt(MainCamera->transform()->position());
}

void LoadTo::OnMouseDown() {
  StartRoutine([this] { return Leave(); });
}

engine::Task<void> LoadTo::Leave() {
  // Starts the fade without waiting for it, so saving and loading go on while the cover closes.
  if (OnScene) OnScene->OnSceneDisable();
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (active && active->name() == LoadingScreen::launcher3DScene) {
    if (!onSaveData) {
      engine::Log::Error("LoadTo: no world save installed; switching without saving");
    } else {
      std::string error;
      try {
        // The returned bool is not read; a failure has to arrive as an exception with a non-empty
        // message.
        co_await onSaveData();
      } catch (const std::exception& e) {
        error = e.what();
      }
      if (!error.empty()) {
        // The child must not stay under the cover that has begun to close.
        engine::Log::Errorf("LoadTo: saving the world failed, staying in the scene: {}", error);
        if (OnScene) OnScene->CancelSceneDisable();
        co_return;
      }
    }
  }
  LoadingScreen::SwitchtoScene(SceneName);
}

void LoadTo::Reflect(engine::Reflector<LoadTo>& r) {
  r.Field("SceneName", &LoadTo::SceneName).Field("OnScene", &LoadTo::OnScene);
  r.Method("OnMouseDown", &LoadTo::OnMouseDown);
}

}  // namespace core::shell
