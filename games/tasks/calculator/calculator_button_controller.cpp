/*
 * Edits the text of the answer panel, which CalculatorGame reads in its own fixed update; a key
 * never tells the game anything directly. The panel is taken from the game found among the
 * parents, at Awake or, if it was not there yet, at the click.
 */
#include "games/tasks/calculator/calculator_button_controller.h"

#include <string>

#include "engine/ui/button.h"
#include "games/tasks/calculator/calculator_game.h"

namespace games::tasks::calculator {

KL_REGISTER(CalculatorButtonController)

void CalculatorButtonController::Awake() {
  if (!_game) _game = GetComponentInParent<CalculatorGame>(true);
  if (_game) DigitPanelAnswer = _game->digitPanelAnswer;
  _anim.emplace(this, true);
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener([self = engine::Ref<CalculatorButtonController>(this)] {
      if (self) self->Click();
    });
}

void CalculatorButtonController::Click() {
  if (_anim) _anim->Scale(1, 0.9f, 0.2f, _anim->BounceCurve());
  if (!DigitPanelAnswer && _game) DigitPanelAnswer = _game->digitPanelAnswer;
  if (!DigitPanelAnswer) return;
  // With "12" typed, key 3 gives "123"; further digits are then ignored until something is erased.
  // Erasing an empty text does nothing.
  std::string text = DigitPanelAnswer->text();
  if (!IsEraseButton) {
    // At most three digits.
    if (text.size() <= 2) DigitPanelAnswer->setText(text + std::to_string(digit));
  } else if (!text.empty()) {
    text.pop_back();
    DigitPanelAnswer->setText(text);
  }
}

void CalculatorButtonController::Reflect(engine::Reflector<CalculatorButtonController>& r) {
  r.Field("digit", &CalculatorButtonController::digit);
  r.Field("IsEraseButton", &CalculatorButtonController::IsEraseButton);
  r.Field("_game", &CalculatorButtonController::_game);
}

}  // namespace games::tasks::calculator
