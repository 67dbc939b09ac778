/*
 * Swaps two panels at a press: Awake hooks the handler to the button on the same object, and the
 * handler shows one panel and hides the other.
 */
#include "world/outfits/customization_button.h"

#include "engine/core/game_object.h"
#include "engine/core/while_alive.h"
#include "engine/ui/button.h"

namespace world::outfits {

KL_REGISTER(CustomizationButton)

void CustomizationButton::Awake() {
  if (auto* b = GetComponent<engine::Button>())
    b->onClick.AddListener(engine::WhileAlive(this, &CustomizationButton::ShowCustomization));
}

void CustomizationButton::ShowCustomization() {
  // The two references are checked apart, so a missing panel does not keep the other from
  // switching.
  if (engine::GameObject* g = customizationStuff.get()) g->SetActive(true);
  if (engine::GameObject* g = lessonsStuff.get()) g->SetActive(false);
}

void CustomizationButton::Reflect(engine::Reflector<CustomizationButton>& r) {
  r.Field("customizationStuff", &CustomizationButton::customizationStuff)
      .Field("lessonsStuff", &CustomizationButton::lessonsStuff);
}

}  // namespace world::outfits
