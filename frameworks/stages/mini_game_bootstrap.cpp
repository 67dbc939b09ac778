#include "frameworks/stages/mini_game_bootstrap.h"

#include "core/shell/mini_game_requester.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/stages/mini_game_controller.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameBootstrap)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { MiniGameBootstrap::Current() = nullptr; });
  return true;
}();
}  // namespace

engine::Ref<MiniGameBootstrap>& MiniGameBootstrap::Current() {
  static engine::Ref<MiniGameBootstrap> current;
  return current;
}

void MiniGameBootstrap::Awake() {
  Current() = this;
  const std::string& path = core::shell::MiniGameRequester::RequestedMiniGamePath;
  // The path stays: a restart and the exit button's tidy-up still need to know the game.
  engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) {
    engine::Log::Error("MiniGameBootstrap: no mini-game template at \"" + path + "\"");
    return;
  }
  miniGamePrefab_ = prefab;
  CreateCopy();
}

void MiniGameBootstrap::CreateCopy() {
  engine::GameObject* prefab = miniGamePrefab_.get();
  if (!prefab) return;
  miniGame_ = engine::Instantiate(prefab);
}

void MiniGameBootstrap::RestartGame() {
  if (engine::GameObject* copy = miniGame_.get()) engine::Destroy(copy);
  miniGame_ = nullptr;
  CreateCopy();
}

engine::Behaviour* MiniGameBootstrap::ControllerOf(engine::GameObject* root) {
  if (!root) return nullptr;
  if (auto* controller = root->GetComponent<MiniGameController>()) return controller;
  // Other games are led by the root component that records the lesson; a template without one
  // (a shell still waiting for its game) has no controller, and its canvas or layout must stay.
  for (engine::Behaviour* b : root->GetComponents<engine::Behaviour>())
    if (dynamic_cast<lesson_hooks::ILessonTimeObservable*>(b)) return b;
  return nullptr;
}

void MiniGameBootstrap::ClearAssets() {
  // Only the controller goes now; the copy's objects go with the scene being left.
  if (engine::Behaviour* controller = ControllerOf(miniGame_.get())) engine::Destroy(controller);
  miniGame_ = nullptr;
  miniGamePrefab_ = nullptr;
  engine::Resources::UnloadUnusedAssets();
}

}  // namespace frameworks::stages
