#pragma once
// One calculator lesson's settings, placed in the lesson scene. The game is made later from a
// template, so it asks the scene's options to copy themselves into it before its set-up.
#include "engine/core/component.h"
#include "games/tasks/calculator/displaying_points_script.h"

namespace games::tasks::calculator {

class CalculatorGame;

class CalculatorOptionsScript : public engine::Behaviour {
  KL_COMPONENT(CalculatorOptionsScript, engine::Behaviour)

 public:
  float timeForAnswerInSeconds = 30;
  float bonusTimeForAnswer = 3;
  int examplesForScore = 3;
  float reducingTheTimeForAnswerCoefficient = 0.9f;
  int maxNumber = 10;
  bool addition = true;
  bool subtraction = true;
  bool multiplication = false;
  bool division = false;
  bool hardMode = false;
  engine::Ref<DisplayingPointsScript> displayingPointsScript;

  // Copies the settings into the game, in the order the game reads them.
  void ApplyTo(CalculatorGame& game) const;
  // The options of the scenes loaded now, if any.
  static CalculatorOptionsScript* InScene();

  static void Reflect(engine::Reflector<CalculatorOptionsScript>& r);
};

}  // namespace games::tasks::calculator
