/*
 * Shows a state by recolouring one image. The public setters all end in Paint, which keeps no on
 * or off flag, so the last call decides what is seen.
 */
#include "games/tasks/calculator/indicator_controller.h"

namespace games::tasks::calculator {

KL_REGISTER(IndicatorController)

void IndicatorController::Awake() { spriteRenderer = GetComponent<engine::Image>(); }

void IndicatorController::Paint(engine::Color c) {
  // Looks the image up again in case a colour is set before Awake has run; with no image the call
  // does nothing.
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::Image>();
  if (spriteRenderer) spriteRenderer->color = c;
}

void IndicatorController::TurnOn(engine::Color color) { Paint(color); }
void IndicatorController::TurnOn() { Paint(IndicatorColorON); }
void IndicatorController::TurnOff() { Paint(IndicatorColorOff); }
void IndicatorController::ChangeOnColor(engine::Color newColor) { Paint(newColor); }
void IndicatorController::ChangeOffColor(engine::Color newColor) { Paint(newColor); }

// Without an image this gives a default-constructed colour, not the last one asked for.
engine::Color IndicatorController::color() const {
  return spriteRenderer ? spriteRenderer->color : engine::Color{};
}

void IndicatorController::Reflect(engine::Reflector<IndicatorController>& r) {
  r.Field("IndicatorColorON", &IndicatorController::IndicatorColorON);
  r.Field("IndicatorColorOff", &IndicatorController::IndicatorColorOff);
}

}  // namespace games::tasks::calculator
