/*
 * Hands one lesson's settings to a CalculatorGame and registers the same fields for reflection. A
 * caller takes the component from InScene and runs ApplyTo on the game before the game's set-up
 * reads its fields. Values go over as they stand, with no range check on this side.
 */
#include "games/tasks/calculator/calculator_options_script.h"

#include "engine/core/game_object.h"
#include "games/tasks/calculator/calculator_game.h"

namespace games::tasks::calculator {

KL_REGISTER(CalculatorOptionsScript)

void CalculatorOptionsScript::ApplyTo(CalculatorGame& game) const {
  game.displayingPointsScript = displayingPointsScript;
  // The one setting whose name differs on the two sides. waitAfterAnswerInSeconds has no
  // counterpart among the options, so the game keeps its own value.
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

// The result can be null when no options are found, so test it before calling ApplyTo.
CalculatorOptionsScript* CalculatorOptionsScript::InScene() {
  return engine::GameObject::FindObjectOfType<CalculatorOptionsScript>(true);
}

void CalculatorOptionsScript::Reflect(engine::Reflector<CalculatorOptionsScript>& r) {
  r.Field("timeForAnswerInSeconds", &CalculatorOptionsScript::timeForAnswerInSeconds);
  r.Field("bonusTimeForAnswer", &CalculatorOptionsScript::bonusTimeForAnswer);
  r.Field("examplesForScore", &CalculatorOptionsScript::examplesForScore);
  r.Field("reducingTheTimeForAnswerCoefficient", &CalculatorOptionsScript::reducingTheTimeForAnswerCoefficient);
  r.Field("maxNumber", &CalculatorOptionsScript::maxNumber);
  r.Field("addition", &CalculatorOptionsScript::addition);
  r.Field("subtraction", &CalculatorOptionsScript::subtraction);
  r.Field("multiplication", &CalculatorOptionsScript::multiplication);
  r.Field("division", &CalculatorOptionsScript::division);
  r.Field("hardMode", &CalculatorOptionsScript::hardMode);
  r.Field("displayingPointsScript", &CalculatorOptionsScript::displayingPointsScript);
}

}  // namespace games::tasks::calculator
