#pragma once
// The calculator: an arithmetic example is shown, the child types the answer on a keypad while
// a time bar drains. Each fixed step compares the typed digits with the answer; a complete
// answer pauses, adds bonus time and brings the next example. Every `examplesForScore` right
// answers are one lesson point; the empty bar ends the lesson.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"
#include "games/tasks/calculator/displaying_points_script.h"
#include "games/tasks/calculator/indicator_controller.h"

namespace games::tasks::calculator {

class CalculatorGame : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(CalculatorGame, frameworks::tasks::TaskParent)

 public:
  CalculatorGame();

  engine::Ref<engine::Text> digitPanelQuestion;
  engine::Ref<engine::Text> digitPanelAnswer;
  engine::Ref<engine::GameObject> indicator;
  engine::Ref<engine::GameObject> timeBarObject;
  int GameMaxNumber = 10;
  float waitAfterAnswerInSeconds = 1;  // milliseconds once the game is set up
  float timeForAnswerInSeconds = 30;
  float reducingTheTimeForAnswerCoefficient = 0.9f;
  float bonusTimeForAnswer = 3;
  int examplesForScore = 3;
  bool addition = true;
  bool subtraction = true;
  bool multiplication = false;
  bool division = false;
  bool hardMode = false;
  engine::Color green{0.2f, 0.8f, 0.25f, 1};
  engine::Color red{0.9f, 0.2f, 0.15f, 1};

  bool _isFirstExample = true;
  int _result = 0;
  bool _inTask = false;
  engine::Ref<engine::Image> _timeBar;
  float _remainingTime = 0;
  std::vector<int> _typesOfExampleMask;
  int _lastOperand1 = -1;
  int _lastOperand2 = -1;
  int _score_Counter = 0;
  engine::Ref<IndicatorController> indicatorController;
  engine::Ref<DisplayingPointsScript> displayingPointsScript;
  int maxBal = 1;

  void Awake() override;
  void FixedUpdate() override;

  // Reseeds the example generator (it starts from the clock).
  void Seed(uint32_t seed) { _rand.seed(seed); }

  int GenerateExample(int maxNumber);
  int AdditionQuestionGenerator(int maxNumber);
  int SubtractionQuestionGenerator(int maxNumber);
  int MultiplicationQuestionGenerator(int maxNumber);
  int DivisionQuestionGenerator(int maxNumber);

  // One check-and-drain step.
  void ExampleRotating();
  engine::Task<void> CheckingAnswer(engine::Color color);

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return maxBal; }
  void SetMaxScore(int value) override { maxBal = value; }

  static void Reflect(engine::Reflector<CalculatorGame>& r);

 private:
  // Uniform in [lo, hi); lo when the range is empty.
  int Draw(int lo, int hi);
  // Settings that would leave a draw range empty or divide by zero are brought into range.
  void ValidateSettings();
  void ShowExample(int a, char sign, int b);
  bool SameAsLast(int a, int b) const { return a == _lastOperand1 && b == _lastOperand2; }
  std::string Typed() const;

  std::mt19937 _rand;
};

}  // namespace games::tasks::calculator
