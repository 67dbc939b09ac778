/*
 * Wires the object's own button to show a settings panel, and makes its image ignore presses where
 * the picture is almost transparent.
 */
#include "core/shell/settings_button.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace core::shell {

KL_REGISTER(SettingsButton)

void SettingsButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Errorf("SettingsButton on '{}' has no Button", name());
    return;
  }
  // The listener holds a Ref and tests it on each press, since the button may outlive this
  // component.
  engine::Ref<SettingsButton> self(this);
  button->onClick.AddListener([self] {
    if (self && self->settingsPanel) self->settingsPanel->SetActive(true);
  });
  if (auto* image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = HitAlphaThreshold;
}

void SettingsButton::Reflect(engine::Reflector<SettingsButton>& r) {
  r.Field("settingsPanel", &SettingsButton::settingsPanel);
}

}  // namespace core::shell
