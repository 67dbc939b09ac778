#pragma once
// The component of the scene "MiniGame Bootstrap": creates the mini-game template whose resource
// path the launcher stored, and tidies it away when the exit button leaves the scene.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace frameworks::stages {

class MiniGameBootstrap : public engine::Behaviour {
  KL_COMPONENT(MiniGameBootstrap, engine::Behaviour)

 public:
  // The bootstrap that woke last; never cleared, so test it before use (it may be destroyed).
  static engine::Ref<MiniGameBootstrap>& Current();

  void Awake() override;

  // Destroys the running copy and creates a fresh one from the loaded template.
  void RestartGame();
  // Destroys the running copy's controller, forgets template and copy, frees unreferenced assets.
  void ClearAssets();

  // The loaded template's root and the running copy's root (none before a load or after ClearAssets).
  engine::GameObject* miniGamePrefab() const { return miniGamePrefab_.get(); }
  engine::GameObject* miniGame() const { return miniGame_.get(); }
  // The copy's controller: the stage runner or the root component that records the lesson; none
  // for a template without one.
  static engine::Behaviour* ControllerOf(engine::GameObject* root);

  static void Reflect(engine::Reflector<MiniGameBootstrap>&) {}

 private:
  void CreateCopy();
  engine::Ref<engine::GameObject> miniGamePrefab_;
  engine::Ref<engine::GameObject> miniGame_;
};

}  // namespace frameworks::stages
