#pragma once
// One key of the calculator's keypad: a digit appended to the typed answer, or the erase key.
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "frameworks/utility/animate.h"

namespace games::tasks::calculator {

class CalculatorGame;

class CalculatorButtonController : public engine::Behaviour {
  KL_COMPONENT(CalculatorButtonController, engine::Behaviour)

 public:
  int digit = 0;
  bool IsEraseButton = false;
  engine::Ref<CalculatorGame> _game;
  engine::Ref<engine::Text> DigitPanelAnswer;

  void Awake() override;
  void Click();

  static void Reflect(engine::Reflector<CalculatorButtonController>& r);

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks::calculator
