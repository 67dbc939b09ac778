/*
 * Settles both store addresses on waking, ties the button's click to Call, and lets Call choose an
 * address by platform. A link set on the component wins over the one in the settings.
 */
#include "app/widgets/update_game_button.h"

#include "app/widgets/store_page.h"
#include "engine/device/device.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"

namespace app::widgets {

KL_REGISTER(UpdateGameButton)

void UpdateGameButton::Awake() {
  const engine::Settings& s = engine::Settings::Current();
  if (androidLink.empty()) androidLink = s.storeUpdateAndroid;
  if (appleLink.empty()) appleLink = s.storeUpdateIos;
  // The listener holds this reference instead of a bare pointer and tests it on each press, so a
  // click that outlives the component does nothing.
  engine::Ref<UpdateGameButton> self(this);
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([self] {
      if (self) self->Call();
    });
}

void UpdateGameButton::Call() {
  switch (engine::Device::Platform().Kind()) {
    case engine::PlatformKind::Android:
      OpenStorePage(androidLink);
      break;
    case engine::PlatformKind::IPhonePlayer:
      OpenStorePage(appleLink);
      break;
    default:
      break;
  }
}

void UpdateGameButton::Reflect(engine::Reflector<UpdateGameButton>& r) {
  r.Field("androidLink", &UpdateGameButton::androidLink).Field("appleLink", &UpdateGameButton::appleLink);
  r.Method("Call", &UpdateGameButton::Call);
}

}  // namespace app::widgets
