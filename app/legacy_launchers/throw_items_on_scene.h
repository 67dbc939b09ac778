#pragma once
// Builds one page of the game-selection menu when it starts: a grid of holders, each a picture
// fitted into `spriteSize` with its label below, then registers the page with the manager.
#include "app/legacy_launchers/menu_pages.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::legacy_launchers {

class ThrowItemsOnScene : public engine::Behaviour {
  KL_COMPONENT(ThrowItemsOnScene, engine::Behaviour)

 public:
  static constexpr float kPictureAlpha = 0.75f;
  SceneOfChoice sceneOfChoice;

  void Start() override;

  static void Reflect(engine::Reflector<ThrowItemsOnScene>& r);
};

}  // namespace app::legacy_launchers
