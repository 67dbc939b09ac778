/*
 * Connects a button press to the advertising wrapper. Awake adds the listener, and a press leads
 * through ShowAd to the placement named in the component's field.
 */
#include "app/rewards/watch_ad_button.h"

#include "core/ads/advertisement_controller.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace app::rewards {

KL_REGISTER(WatchAdButton)
KL_REGISTER(RewardedAdButton)

void WatchAdButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Errorf("WatchAdButton on {}: no button on the object", name());
    return;
  }
  // The listener holds a reference it tests on each press, instead of a bare this pointer.
  engine::Ref<WatchAdButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->ShowAd();
  });
}

// The placement is read at the press, so a change made after Awake takes effect.
void WatchAdButton::ShowAd() { core::ads::AdvertisementController::ShowVideoAd(adPlacement); }

void RewardedAdButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([] {});
}

void WatchAdButton::Reflect(engine::Reflector<WatchAdButton>& r) {
  r.Field("adPlacement", &WatchAdButton::adPlacement);
  r.Method("ShowAd", &WatchAdButton::ShowAd);
}

}  // namespace app::rewards
