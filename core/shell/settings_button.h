#pragma once
// Opens the settings page; presses on the transparent pixels of its picture pass through.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace core::shell {

class SettingsButton : public engine::Behaviour {
  KL_COMPONENT(SettingsButton, engine::Behaviour)

 public:
  static constexpr float HitAlphaThreshold = 0.01f;

  engine::Ref<engine::GameObject> settingsPanel;

  void Awake() override;

  static void Reflect(engine::Reflector<SettingsButton>& r);
};

}  // namespace core::shell
