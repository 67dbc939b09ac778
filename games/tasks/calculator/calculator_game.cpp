/*
 * Poses random arithmetic examples against a running clock until the time is used up. Each fixed
 * step compares the typed text with _result; a right answer starts CheckingAnswer, which waits,
 * scores, adjusts the time left and draws the next example. _inTask gates all this: while it is
 * false neither the comparison nor the clock runs. The generators keep their operands in
 * _lastOperand1 and _lastOperand2, which serve to avoid immediate repeats and to pass easy
 * multiplication's draw on to division.
 */
#include "games/tasks/calculator/calculator_game.h"

#include <algorithm>
#include <chrono>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/calculator/calculator_options_script.h"

namespace games::tasks::calculator {

KL_REGISTER(CalculatorGame)

using core::lesson_stats::LessonStatistic;
using core::lesson_stats::ServerRequests;

namespace {
// Redraws allowed when an example repeats its predecessor; a range too small to offer another
// example then keeps the repeat instead of drawing for ever.
constexpr int kMaxRedraws = 64;

void WarnKeptRepeat(const engine::GameObject* game, int a, int b) {
  engine::Log::Warning("CalculatorGame: " + game->name() + ": the range offers no other example; " + std::to_string(a) +
                       " and " + std::to_string(b) + " are given again");
}
}  // namespace

// The cast keeps the clock's low bits, the ones that change fastest, so runs start from different
// seeds.
CalculatorGame::CalculatorGame()
    : _rand(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void CalculatorGame::Awake() {
  // Comes first, because the validation and the list of operations below work from the settings it
  // applies.
  if (CalculatorOptionsScript* options = CalculatorOptionsScript::InScene()) options->ApplyTo(*this);
  maxBal = 1;
  LessonStatistic::SetStartLessonTime();
  if (indicator) indicatorController = indicator->GetComponent<IndicatorController>();
  if (auto* canvas = GetComponent<engine::Canvas>())
    if (engine::Camera* cam = engine::Camera::main()) canvas->worldCamera = engine::Ref<engine::Component>(cam);
  if (timeBarObject) _timeBar = timeBarObject->GetComponent<engine::Image>();
  // From here on the field holds 1000 times the configured seconds, the number CheckingAnswer
  // passes to Delay: 1.5 becomes 1500.
  waitAfterAnswerInSeconds *= 1000;
  ValidateSettings();
  // Built after ValidateSettings, which guarantees at least one operation. The codes are the case
  // labels in GenerateExample.
  _typesOfExampleMask.clear();
  if (addition) _typesOfExampleMask.push_back(1);
  if (subtraction) _typesOfExampleMask.push_back(2);
  if (multiplication) _typesOfExampleMask.push_back(3);
  if (division) _typesOfExampleMask.push_back(4);
  // No generator draws a negative operand, so the first example cannot count as a repeat.
  _lastOperand1 = _lastOperand2 = -1;
  _score_Counter = 0;
  if (_isFirstExample) {
    _inTask = true;
    if (_timeBar) _timeBar->setFillAmount(1);
    _remainingTime = timeForAnswerInSeconds;
    _result = GenerateExample(GameMaxNumber);
    _isFirstExample = false;
  }
}

// Replaces unusable settings with workable ones and logs each change, so the game still runs. The
// generators and the clock rely on these limits.
void CalculatorGame::ValidateSettings() {
  const std::string who = "CalculatorGame: " + gameObject()->name() + ": ";
  if (!addition && !subtraction && !multiplication && !division) {
    engine::Log::Error(who + "no operation is offered; addition is used");
    addition = true;
  }
  if (GameMaxNumber < 2) {
    engine::Log::Error(who + "the number range " + std::to_string(GameMaxNumber) + " is below 2; 2 is used");
    GameMaxNumber = 2;
  }
  // In the hard generators k goes up to 9, and 8 is the smallest range for which (maxNumber + 1) /
  // k is still 1 there.
  if (hardMode && (multiplication || division) && GameMaxNumber < 8) {
    engine::Log::Error(who + "hard multiplication and division need a range of at least 8; 8 is used");
    GameMaxNumber = 8;
  }
  // Keeps the remainder and the division by examplesForScore away from zero.
  if (examplesForScore < 1) {
    engine::Log::Error(who + "examplesForScore below 1; 1 is used");
    examplesForScore = 1;
  }
  // Written as a negation so that NaN is caught too; the bar's fill divides by this value.
  if (!(timeForAnswerInSeconds > 0)) {
    engine::Log::Error(who + "the time for an answer is not positive; 10 s is used");
    timeForAnswerInSeconds = 10;
  }
}

// Draws from lo up to but not including hi: Draw(0, 10) gives 0 to 9. An empty range gives lo,
// since the distribution does not allow an upper bound below the lower one.
int CalculatorGame::Draw(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(_rand);
}

void CalculatorGame::ShowExample(int a, char sign, int b) {
  if (digitPanelQuestion) digitPanelQuestion->setText(std::to_string(a) + sign + std::to_string(b));
}

// Picks one of the offered operations with equal chance. The generator called shows the example
// itself and returns the answer to wait for.
int CalculatorGame::GenerateExample(int maxNumber) {
  if (_typesOfExampleMask.empty()) return 0;
  switch (_typesOfExampleMask[static_cast<size_t>(Draw(0, static_cast<int>(_typesOfExampleMask.size())))]) {
    case 1: return AdditionQuestionGenerator(maxNumber);
    case 2: return SubtractionQuestionGenerator(maxNumber);
    case 3: return MultiplicationQuestionGenerator(maxNumber);
    case 4: return DivisionQuestionGenerator(maxNumber);
    default: return 0;
  }
}

int CalculatorGame::AdditionQuestionGenerator(int maxNumber) {
  int b = 0, a = 0;
  // One draw and up to kMaxRedraws more; the test after the loop tells whether it ended on a
  // repeat.
  for (int tries = 0; tries <= kMaxRedraws; ++tries) {
    if (hardMode) {
      b = Draw(0, maxNumber + 1);
      // Keeps the sum within the range: for 20 and b = 12, a is 0 to 7. When b is the full range,
      // Draw returns 0.
      a = Draw(0, maxNumber - b);
    } else {
      // No place carries; numbers too big for the range lose their units digits.
      b = a = 0;
      for (int place = 1; place <= 100; place *= 10) {
        const int bd = Draw(0, 10);
        b += bd * place;
        // The two digits of a place add up to 9 at most: beside a 7 only 0 to 2 can come.
        a += Draw(0, 10 - bd) * place;
      }
      // For a range of 100, 345 and 123 become 34 and 12. Both numbers lose the same place, so the
      // sum still carries nowhere.
      while (b + a > maxNumber) {
        b /= 10;
        a /= 10;
      }
    }
    if (!SameAsLast(b, a)) break;
  }
  if (SameAsLast(b, a)) WarnKeptRepeat(gameObject(), b, a);
  _lastOperand1 = b;
  _lastOperand2 = a;
  ShowExample(b, '+', a);
  return b + a;
}

int CalculatorGame::SubtractionQuestionGenerator(int maxNumber) {
  int m = 0, s = 0;
  for (int tries = 0; tries <= kMaxRedraws; ++tries) {
    if (hardMode) {
      m = Draw(0, maxNumber);
      // At most m, so the difference is never negative.
      s = Draw(0, m + 1);
    } else {
      // m is the difference here; the minuend shown is m + s.
      m = s = 0;
      for (int place = 1; place <= 100; place *= 10) {
        const int d = Draw(0, 10);
        m += d * place;
        s += Draw(0, 11 - d) * place;
      }
      // For a range of 100, m = 345 and s = 123 shrink to 34 and 12, shown as 46-12 with the
      // answer 34.
      while (m + s > maxNumber) {
        m /= 10;
        s /= 10;
      }
    }
    if (!SameAsLast(m, s)) break;
  }
  if (SameAsLast(m, s)) WarnKeptRepeat(gameObject(), m, s);
  // In hard mode this is the minuend, in easy mode the difference, matching what the redraw test
  // above compares.
  _lastOperand1 = m;
  _lastOperand2 = s;
  if (hardMode) {
    ShowExample(m, '-', s);
    return m - s;
  }
  ShowExample(m + s, '-', s);
  return m;
}

int CalculatorGame::MultiplicationQuestionGenerator(int maxNumber) {
  int p = 0, q = 0;
  if (hardMode) {
    for (int tries = 0; tries <= kMaxRedraws; ++tries) {
      const int k = Draw(2, 10);
      // A larger k keeps p smaller. For a range of 100 and k = 4, p is 1 to 24; with p = 20, q is
      // then 0 to 4, so the product stays within the range.
      p = Draw(1, (maxNumber + 1) / k);
      q = Draw(0, (maxNumber + 1) / std::max(p, 1));
      if (!SameAsLast(p, q)) break;
    }
  } else if (maxNumber == 10) {
    for (int tries = 0; tries <= kMaxRedraws; ++tries) {
      // The range bounds the factors here, not the product: 9x9 can come up.
      p = Draw(1, 10);
      q = Draw(1, 10);
      if (!SameAsLast(p, q)) break;
    }
  } else if (maxNumber == 100) {
    // Only the first operand is kept from repeating.
    for (int tries = 0; tries <= kMaxRedraws; ++tries) {
      // Either 1 to 99 times 10 or 1 to 9 times 100, with even chances; the largest product is
      // 990.
      if (Draw(0, 2) == 1) {
        p = Draw(1, 100);
        q = 10;
      } else {
        p = Draw(1, 10);
        q = 100;
      }
      if (p != _lastOperand1) break;
    }
  } else if (maxNumber == 1000) {
    for (int tries = 0; tries <= kMaxRedraws; ++tries) {
      // A factor of 1 to 99 times one of 1 to 9, so 891 is the largest product.
      p = Draw(1, 100);
      q = Draw(1, 10);
      if (!SameAsLast(p, q)) break;
    }
  }
  if (maxNumber == 100 ? p == _lastOperand1 : SameAsLast(p, q)) WarnKeptRepeat(gameObject(), p, q);
  _lastOperand1 = p;
  _lastOperand2 = q;
  ShowExample(p, 'x', q);
  return p * q;
}

int CalculatorGame::DivisionQuestionGenerator(int maxNumber) {
  int p = 0, q = 0;
  if (hardMode) {
    for (int tries = 0; tries <= kMaxRedraws; ++tries) {
      const int k = Draw(1, 10);
      p = Draw(1, (maxNumber + 1) / k);
      // Starts from 1, as q is the divisor.
      q = Draw(1, (maxNumber + 1) / std::max(p, 1));
      if (!SameAsLast(p, q)) break;
    }
    if (SameAsLast(p, q)) WarnKeptRepeat(gameObject(), p, q);
    _lastOperand1 = p;
    _lastOperand2 = q;
    // Built backwards from the quotient p and the divisor q, so the division always comes out
    // even: 20 and 4 show 80/4.
    ShowExample(p * q, '/', q);
    return p;
  }
  // Easy division draws as easy multiplication and shows the product divided by q.
  MultiplicationQuestionGenerator(maxNumber);
  // The draw arrives through the two fields, and the multiplication text just put on the panel is
  // overwritten: 7x8 becomes 56/8 with the answer 7.
  p = _lastOperand1;
  q = _lastOperand2;
  ShowExample(p * q, '/', q);
  return q == 0 ? 0 : p;
}

std::string CalculatorGame::Typed() const { return digitPanelAnswer ? digitPanelAnswer->text() : std::string(); }

void CalculatorGame::FixedUpdate() {
  if (_inTask) ExampleRotating();
}

// One step of the running example. The answer is compared before the clock is reduced, so a right
// answer seen in the last step still counts.
void CalculatorGame::ExampleRotating() {
  const std::string answer = std::to_string(_result);
  const std::string typed = Typed();
  if (indicatorController) {
    // A correct beginning is no mistake: for 42 the texts "", "4" and "42" leave the indicator
    // off, while "5" or "421" turn it red.
    if (answer.starts_with(typed))
      indicatorController->TurnOff();
    else
      indicatorController->TurnOn(red);
  }
  if (typed == answer) {
    // Closed before the routine starts, so the next fixed step cannot score the same answer again.
    _inTask = false;
    StartRoutine([this]() -> engine::Task<void> {
      co_await CheckingAnswer(green);
      _inTask = true;
    });
    return;
  }
  _remainingTime -= static_cast<float>(engine::Time::fixedDeltaTime());
  // With 2.5 of 10 seconds left the fill is 0.25 and the colour a quarter of the way from red to
  // green. The clamp also covers time left above the full amount.
  const float fill = std::clamp(_remainingTime / timeForAnswerInSeconds, 0.f, 1.f);
  if (_timeBar) {
    _timeBar->setFillAmount(fill);
    _timeBar->color = engine::Color::Lerp(red, green, fill);
  }
  if (fill <= 0) {
    // Stops the steps, so the lesson end is registered once.
    _inTask = false;
    RegisterLessonEnd();
  }
}

// Runs with _inTask false, so the clock stands during the wait. The time left is carried over, not
// reset: 6 s with a bonus of 4 and a coefficient of 0.9 gives 9 s.
engine::Task<void> CalculatorGame::CheckingAnswer(engine::Color color) {
  _inTask = false;
  if (indicatorController) indicatorController->TurnOn(color);
  co_await engine::Delay(static_cast<int64_t>(waitAfterAnswerInSeconds));
  // Cleared before the gate opens again, or the old text would be compared with the new result.
  if (digitPanelAnswer) digitPanelAnswer->setText("");
  if (indicatorController) indicatorController->TurnOff();
  if (_timeBar) _timeBar->setFillAmount(1);
  _score_Counter += 1;
  // Not capped: above the full time the bar stays full until the time falls below it.
  _remainingTime = (_remainingTime + bonusTimeForAnswer) * reducingTheTimeForAnswerCoefficient;
  // With examplesForScore at 5, the 5th, 10th and 15th right answers each register a score.
  if (_score_Counter % examplesForScore == 0) RegisterAnswer(true);
  _result = GenerateExample(GameMaxNumber);
  _inTask = true;
}

void CalculatorGame::RegisterLessonStart() { LessonStatistic::SetStartLessonTime(); }

void CalculatorGame::RegisterAnswer(bool isAnswerRight) {
  LessonStatistic::SetScore(1);
  LessonStatistic::SetRight(isAnswerRight);
}

// Closes the lesson when the time has run out: records the duration, hands over the figures and
// leaves for the final scene a second later.
void CalculatorGame::RegisterLessonEnd() {
  engine::Log::Info("END");
  LessonStatistic::SetLessonDurationWithEndLessonTime();
  if (indicatorController) indicatorController->TurnOn(red);
  if (displayingPointsScript) {
    displayingPointsScript->score_Counter = _score_Counter;
    // Whole points only: 17 right answers at 5 per point give 3.
    displayingPointsScript->point_Counter = _score_Counter / examplesForScore;
  }
  // The second's delay leaves the red indicator visible; the Ref covers the game being destroyed
  // meanwhile.
  frameworks::utility::Timeout::Set(this, 1.f, [self = engine::Ref<CalculatorGame>(this)] {
    if (self) self->LoadFinalScene();
  });
  ServerRequests::PostStatistics(true);
}

void CalculatorGame::Reflect(engine::Reflector<CalculatorGame>& r) {
  r.Field("digitPanelQuestion", &CalculatorGame::digitPanelQuestion);
  r.Field("digitPanelAnswer", &CalculatorGame::digitPanelAnswer);
  r.Field("indicator", &CalculatorGame::indicator);
  r.Field("timeBarObject", &CalculatorGame::timeBarObject);
  r.Field("GameMaxNumber", &CalculatorGame::GameMaxNumber);
  // Loaded in seconds; Awake scales it afterwards.
  r.Field("waitAfterAnswerInSeconds", &CalculatorGame::waitAfterAnswerInSeconds);
  r.Field("timeForAnswerInSeconds", &CalculatorGame::timeForAnswerInSeconds);
  r.Field("reducingTheTimeForAnswerCoefficient", &CalculatorGame::reducingTheTimeForAnswerCoefficient);
  r.Field("bonusTimeForAnswer", &CalculatorGame::bonusTimeForAnswer);
  r.Field("examplesForScore", &CalculatorGame::examplesForScore);
  r.Field("addition", &CalculatorGame::addition);
  r.Field("subtraction", &CalculatorGame::subtraction);
  r.Field("multiplication", &CalculatorGame::multiplication);
  r.Field("division", &CalculatorGame::division);
  r.Field("hardMode", &CalculatorGame::hardMode);
  r.Field("green", &CalculatorGame::green);
  r.Field("red", &CalculatorGame::red);
}

}  // namespace games::tasks::calculator
