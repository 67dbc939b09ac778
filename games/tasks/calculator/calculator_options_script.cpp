#include "games/tasks/calculator/calculator_options_script.h"

#include "engine/core/game_object.h"
#include "games/tasks/calculator/calculator_game.h"

namespace games::tasks::calculator {

KL_REGISTER(CalculatorOptionsScript)

void CalculatorOptionsScript::ApplyTo(CalculatorGame& game) const {
  game.displayingPointsScript = displayingPointsScript;
  game.GameMaxNumber = maxNumber;
  game.reducingTheTimeForAnswerCoefficient = reducingTheTimeForAnswerCoefficient;
  game.addition = addition;
  game.subtraction = subtraction;
  game.multiplication = multiplication;
  game.division = division;
  game.hardMode = hardMode;
  game.timeForAnswerInSeconds = timeForAnswerInSeconds;
  game.bonusTimeForAnswer = bonusTimeForAnswer;
  game.examplesForScore = examplesForScore;
}

CalculatorOptionsScript* CalculatorOptionsScript::InScene() {
  return engine::GameObject::FindObjectOfType<CalculatorOptionsScript>(true);
}

}  // namespace games::tasks::calculator
