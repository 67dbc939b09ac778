/*
 * Turns a completed pointer click into an onClick event, but only while the button can take input.
 */
#include "engine/ui/button.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(Button)

void Button::Reflect(Reflector<Button>& r) { r.Field("onClick", &Button::onClick); }

void Button::OnPointerClick() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
