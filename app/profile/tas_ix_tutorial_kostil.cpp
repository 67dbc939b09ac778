/*
 * Moves a tutorial on by hiding the button's parent and showing one of two objects set in the
 * scene data. The click subscribed in Awake runs Call, which finishes in one go without waiting
 * for anything.
 */
#include "app/profile/tas_ix_tutorial_kostil.h"

#include "engine/core/while_alive.h"
#include "app/profile/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace app::profile {

KL_REGISTER(TasIxTutorialKostil)

void TasIxTutorialKostil::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Errorf("TasIxTutorialKostil on '{}' has no Button", name());
    return;
  }
  button->onClick.AddListener(engine::WhileAlive(this, &TasIxTutorialKostil::Call));
}

void TasIxTutorialKostil::Call() {
  if (auto* page = transform()->parent()) page->gameObject()->SetActive(false);
  // Reads the profile as it stands and starts no fetch, so a click made before the profile has
  // loaded takes the noTasIxNextObject branch.
  const bool tasIx = PlayerProfile::Profile && PlayerProfile::Profile->isTasIx;
  const engine::Ref<engine::GameObject>& next = tasIx ? tasIxNextObject : noTasIxNextObject;
  if (next)
    next->SetActive(true);
  else
    engine::Log::Errorf("TasIxTutorialKostil on '{}': no {} page set", name(), tasIx ? "TAS-IX" : "non-TAS-IX");
}

void TasIxTutorialKostil::Reflect(engine::Reflector<TasIxTutorialKostil>& r) {
  r.Field("tasIxNextObject", &TasIxTutorialKostil::tasIxNextObject);
  r.Field("noTasIxNextObject", &TasIxTutorialKostil::noTasIxNextObject);
  r.Method("Call", &TasIxTutorialKostil::Call);
}

}  // namespace app::profile
