/*
 * Wires the button on its own object to OnPressed in Awake, which opens the lessons object and
 * closes the customisation one; without a button it logs an error and a press does nothing.
 */
#include "app/launcher/lessons_button.h"

#include "engine/core/while_alive.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace app::launcher {

KL_REGISTER(LessonsButton)

void LessonsButton::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener(engine::WhileAlive(this, &LessonsButton::OnPressed));
  else
    engine::Log::Error("LessonsButton: no button on its object");
}

void LessonsButton::OnPressed() {
  // Both references are tested on their own, so a missing one does not stop the other from
  // switching.
  if (engine::GameObject* lessons = lessonsStuff.get()) lessons->SetActive(true);
  if (engine::GameObject* customization = customizationStuff.get()) customization->SetActive(false);
}

void LessonsButton::Reflect(engine::Reflector<LessonsButton>& r) {
  r.Field("lessonsStuff", &LessonsButton::lessonsStuff).Field("customizationStuff", &LessonsButton::customizationStuff);
}

}  // namespace app::launcher
