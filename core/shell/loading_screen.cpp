/*
 * SwitchtoScene starts an asynchronous load and keeps its handle in a static, so an instance of
 * this component in any scene can follow it. Update reads the handle each frame, shows the
 * percentage and permits activation from 0.9 on. LoadMiniGame stores the requested path before it
 * starts loading the bootstrap scene, so the path is there when that scene comes up.
 */
#include "core/shell/loading_screen.h"

#include <cfenv>
#include <cmath>

#include "core/shell/mini_game_requester.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace core::shell {

KL_REGISTER(LoadingScreen)

namespace {
// Initialising this constant registers the hook at program start, so no caller has to.
[[maybe_unused]] const bool kResetHooked = [] {
  engine::Runtime::AddResetHook([] { LoadingScreen::ResetState(); });
  return true;
}();
}  // namespace

void LoadingScreen::SwitchtoScene(const std::string& sceneName) {
  if (sceneName != launcher2DScene && sceneName != launcher3DScene) {
    // Read before the load starts, while the scene being left is still the active one. Without an
    // active scene the earlier name stays.
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) CurrentLauncherSceneName = active->name();
  }
  loadingSceneOperation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

void LoadingScreen::LoadMiniGame(const std::string& miniGamePath) {
  MiniGameRequester::RequestMiniGame(miniGamePath);
  SwitchtoScene(std::string(MiniGameBootstrapScene));
}

void LoadingScreen::OnAnimationOver() {
  if (loadingSceneOperation) loadingSceneOperation->allowSceneActivation = true;
}

void LoadingScreen::Update() {
  if (!loadingSceneOperation) return;
  float progress = loadingSceneOperation->progress;
  if (LoadProgress) {
    // Halves go to the even neighbour.
    std::fesetround(FE_TONEAREST);
    // A progress of 0.126 shows 13%, while 0.125 is exactly 12.5 and shows 12%.
    long percent = std::lrint(static_cast<double>(progress) * 100.0);
    LoadProgress->setText(std::to_string(percent) + "%");
  }
  if (progress >= 0.9f) OnAnimationOver();
}

void LoadingScreen::ResetState() {
  CurrentLauncherSceneName.clear();
  loadingSceneOperation.reset();
  MiniGameRequester::RequestedMiniGamePath.clear();
}

void LoadingScreen::Reflect(engine::Reflector<LoadingScreen>& r) {
  r.Field("LoadProgress", &LoadingScreen::LoadProgress);
  r.Method("OnAnimationOver", &LoadingScreen::OnAnimationOver);
}

}  // namespace core::shell
