// The calculator on the simulated clock: the typed answer checked on each fixed step, the time
// bar draining by the fixed step, the pause and bonus after a right answer, the points and the
// post at the end, the keypad limits and the example generators' ranges.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tasks/calculator/calculator_button_controller.h"
#include "games/tasks/calculator/calculator_game.h"
#include "games/tasks/calculator/calculator_options_script.h"
#include "games/tasks/calculator/displaying_points_script.h"
#include "games/tasks/calculator/indicator_controller.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using namespace games::tasks::calculator;

// Scene with the calculator game, its options, final panel and keypad. Keys write into the answer
// panel, the game compares that text with _result on a fixed step, and the tests steer both ends:
// they click keys through Type and read or overwrite the game's fields.
class Calculator : public TaskFixture {
 protected:
  // The options as a lesson scene holds them; the game made afterwards takes them.
  CalculatorOptionsScript* Options() {
    // The options are made once. A test may call Options() first, change the fields and then call
    // Build(), whose own call finds them present and leaves the changes alone.
    if (!options) {
      options = Make("Options")->AddComponent<CalculatorOptionsScript>();
      // The final panel starts hidden, so its becoming active can be read as the sign that the
      // lesson has closed.
      engine::GameObject* finalPanel = Make("Final Scene", nullptr, {}, false);
      points = finalPanel->AddComponent<DisplayingPointsScript>();
      points->scorePanel = Make("Panel", finalPanel)->AddComponent<engine::Text>();
      points->Scores = {0, "Ответы", "Javoblar", "Answers"};
      points->Points = {0, "Баллы", "Ballar", "Points"};
      options->displayingPointsScript = points;
      options->addition = true;
      options->subtraction = false;
      options->timeForAnswerInSeconds = 4;
      options->bonusTimeForAnswer = 2;
      options->reducingTheTimeForAnswerCoefficient = 0.9f;
      options->examplesForScore = 3;
    }
    return options;
  }

  void Build() {
    Options();
    // Kept inactive until the panels, bar, indicator and keys are attached, since the game takes
    // its options and first example when it starts.
    root = Make("Calculator", nullptr, {}, false);
    game = root->AddComponent<CalculatorGame>();
    game->randomHolder.randoms.clear();
    game->fadeGame = true;
    game->finalScene = points->transform();
    game->digitPanelQuestion = Make("Question", root)->AddComponent<engine::Text>();
    game->digitPanelAnswer = Make("Answer", root)->AddComponent<engine::Text>();
    engine::GameObject* light = Make("Indicator", root);
    light->AddComponent<engine::Image>();
    indicator = light->AddComponent<IndicatorController>();
    game->indicator = light;
    engine::GameObject* bar = Make("Time Bar", root);
    timeBar = bar->AddComponent<engine::Image>();
    game->timeBarObject = bar;
    game->waitAfterAnswerInSeconds = 1;
    // Index 0 to 9 holds the key for that digit and index 10 the erase key, whose digit value of
    // 10 % 10 = 0 carries no meaning. Type relies on this order.
    for (int d = 0; d <= 10; ++d) {
      auto* key = Make(d < 10 ? "Key " + std::to_string(d) : "Erase", root)->AddComponent<CalculatorButtonController>();
      key->digit = d % 10;
      key->IsEraseButton = d == 10;
      keys.emplace_back(key);
    }
    root->SetActive(true);
    // A fixed seed makes the examples drawn from here on the same in each run.
    game->Seed(7);
  }

  // Takes digits and '<' for erase. Another character would give an index outside the eleven keys,
  // as c - '0' is used unchecked.
  void Type(const std::string& digits) {
    for (char c : digits) keys[c == '<' ? 10 : c - '0']->Click();
  }
  std::string Typed() const { return game->digitPanelAnswer->text(); }
  // One fixed step of the physics clock, with the frame it falls in.
  void FixedStep() { host.StepWith(engine::Time::fixedDeltaTime()); }
  // Types the current answer and steps until the pause after it has passed and the next
  // example is live (the step that ends the pause may already drain once).
  void AnswerRight() {
    // Expects an empty answer panel, because the digits are added to whatever is already typed.
    Type(std::to_string(game->_result));
    FixedStep();
    // _inTask is false during the pause and true again once the next example is live. The cap of
    // 200 steps keeps a lesson that has ended from looping for good.
    for (int i = 0; i < 200 && !game->_inTask; ++i) FixedStep();
  }

  engine::GameObject* root = nullptr;
  CalculatorGame* game = nullptr;
  CalculatorOptionsScript* options = nullptr;
  DisplayingPointsScript* points = nullptr;
  engine::Ref<IndicatorController> indicator;
  engine::Ref<engine::Image> timeBar;
  std::vector<engine::Ref<CalculatorButtonController>> keys;
};

TEST_F(Calculator, TypedDigitsAreCheckedOnEachFixedStepAndTheRightAnswerBringsTheNextExample) {
  Build();
  EXPECT_EQ(game->timeForAnswerInSeconds, 4.f) << "the scene's options reach the game";
  EXPECT_EQ(game->_remainingTime, 4.f);
  // The generated answer is overwritten so that the key presses below have a known meaning.
  game->_result = 12;
  const engine::Color dark = indicator->IndicatorColorOff;
  struct Step {
    const char* keys;
    const char* typed;
    bool red;
  };
  // With 12 expected, "1" is a correct beginning and leaves the indicator dark, while "13" and
  // "14" turn it red. Erasing back to "1" must put it out again.
  const Step steps[] = {{"1", "1", false}, {"3", "13", true}, {"<", "1", false}, {"4", "14", true}, {"<", "1", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    Type(s.keys);
    EXPECT_EQ(Typed(), s.typed);
    FixedStep();
    EXPECT_EQ(indicator->color(), s.red ? game->red : dark);
    EXPECT_TRUE(game->_inTask) << "a wrong or partial answer only lights the indicator";
  }
  // Read before the right digit goes in. The later equality check therefore also shows that the
  // step which accepts the answer takes nothing off the bar.
  const float before = game->_remainingTime;
  Type("2");
  FixedStep();
  const double seen = engine::Time::time();
  EXPECT_EQ(indicator->color(), game->green);
  EXPECT_FALSE(game->_inTask);
  Seconds(0.5);
  EXPECT_EQ(game->_remainingTime, before) << "the bar does not drain during the pause";
  EXPECT_EQ(Typed(), "12");
  for (int i = 0; i < 100 && !game->_inTask; ++i) FixedStep();
  EXPECT_EQ(Typed(), "") << "cleared after the pause";
  EXPECT_TRUE(game->_inTask);
  EXPECT_NEAR(engine::Time::time() - seen, 1.0, 0.05) << "the pause lasts its second";
  EXPECT_EQ(game->_score_Counter, 1);
  EXPECT_EQ(indicator->color(), dark);
  // (remaining + bonus) x factor, less at most the one step that ended the pause.
  const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  // Five steps have drained before the right answer, so the new time lies just under (4 + 2) x 0.9
  // = 5.4 s. The upper bound fits an ending step that did not drain, the lower one a step that
  // did.
  EXPECT_LE(game->_remainingTime, (before + 2) * 0.9f + 1e-4f);
  EXPECT_GE(game->_remainingTime, (before + 2) * 0.9f - dt - 1e-4f);
  EXPECT_EQ(LessonStatistic::Score, 0) << "a point only every third answer";
}

TEST_F(Calculator, TheTimeBarDrainsByTheFixedStepAndStaysFullAboveTheFullTime) {
  Build();
  const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  // No key is pressed in this part, so the example stays open and the bar drains on all fifty
  // steps.
  game->_result = 999;  // nothing typed matches
  for (int i = 0; i < 50; ++i) FixedStep();
  EXPECT_NEAR(game->_remainingTime, 4.f - 50 * dt, 1e-3f);
  const float fill = game->_remainingTime / 4.f;
  EXPECT_NEAR(timeBar->fillAmount(), fill, 1e-4f);
  // Colour and length come from the same fraction: red at an empty bar, green at a full one.
  EXPECT_EQ(timeBar->color, engine::Color::Lerp(game->red, game->green, fill));
  // 3 s left, bonus 2 s, factor 0.9: 4.5 s, above the full 4 s, so the bar shows full.
  game->_remainingTime = 3;
  AnswerRight();
  FixedStep();
  // One step is certain to have drained here and a second may have, inside AnswerRight, which
  // gives the two bounds.
  EXPECT_LE(game->_remainingTime, 4.5f - dt + 1e-3f);
  EXPECT_GE(game->_remainingTime, 4.5f - 2 * dt - 1e-3f);
  // Even after two steps the time is above 4 s, so the fraction exceeds 1 and the shown fill is
  // held at 1.
  EXPECT_EQ(timeBar->fillAmount(), 1.f);
  EXPECT_TRUE(game->_inTask);
}

TEST_F(Calculator, TheEmptyBarEndsTheLessonWithAPointPerThreeAnswersAndThePanel) {
  SignIn("calc_kid");
  Build();
  // Enough time that seven answers with their pauses cannot empty the bar, although each answer
  // multiplies what is left by 0.9.
  game->_remainingTime = 100;
  for (int i = 0; i < 7; ++i) AnswerRight();
  EXPECT_EQ(game->_score_Counter, 7);
  EXPECT_EQ(LessonStatistic::Score, 2) << "scored at the 3rd and 6th answer";
  // From here the lesson is made to run out: 0.05 s remain and the next 0.1 s pass them. The typed
  // text has to be wrong, since a right answer would start the pause and add time instead.
  game->_remainingTime = 0.05f;
  Type("9");
  if (game->_result == 9) Type("9");  // keep the typed text wrong
  Seconds(0.1);
  EXPECT_FALSE(game->_inTask);
  EXPECT_EQ(indicator->color(), game->red);
  EXPECT_EQ(points->score_Counter, 7);
  EXPECT_EQ(points->point_Counter, 2);
  // The panel already holds its counts while it is still hidden; it is shown a second later.
  EXPECT_FALSE(points->gameObject()->activeSelf());
  Seconds(1.0);
  ASSERT_TRUE(points->gameObject()->activeSelf()) << "the final scene 1 s after the end";
  EXPECT_EQ(points->scorePanel->text(),
            "<color=#ceff1d>Ответы: </color>7\n<color=#ceff1d>Баллы: </color>2");
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  // The posted score is the points, 7 / 3 = 2, not the number of answers.
  EXPECT_EQ(rows[0].score, 2);
  EXPECT_TRUE(rows[0].isRight);
  // Keys keep working after the end, but nothing reads them.
  Type("5");
  Seconds(0.5);
  EXPECT_EQ(game->_score_Counter, 7);
}

TEST_F(Calculator, TooFewAnswersForAPointEndWithoutAPost) {
  SignIn("calc_slow_kid");
  Build();
  AnswerRight();
  Seconds(5);  // (4 + 2) x 0.9 = 5.4 s left after the answer
  EXPECT_TRUE(game->_inTask);
  // 6.5 s have now passed since the answer, which covers the 5.4 s of the bar and the further
  // second before the final panel appears.
  Seconds(1.5);
  ASSERT_TRUE(points->gameObject()->activeSelf());
  EXPECT_EQ(points->score_Counter, 1);
  EXPECT_EQ(points->point_Counter, 0);
  // An extra second gives a late post the chance to arrive before the list is found empty.
  Seconds(1);
  EXPECT_TRUE(backend->Statistics(playerId).empty());
}

TEST_F(Calculator, TheKeypadTakesThreeDigitsAndErasesOnlyWhatIsThere) {
  Build();
  Type("<");
  EXPECT_EQ(Typed(), "");
  Type("1234");
  EXPECT_EQ(Typed(), "123") << "a fourth digit is ignored";
  // Three erases empty the panel and the fourth finds nothing to remove, which must do no harm.
  Type("<<<<");
  EXPECT_EQ(Typed(), "");
}

// Operands and answer read back from the shown text.
struct Example {
  int a = 0, b = 0;
  char sign = 0;
};
// The search starts at index 1, so a sign in the very first place would count as part of the
// number. atoi skips leading blanks and stops at the first non-digit: "12 + 7" gives 12, '+' and
// 7. The text must contain one of the four signs, because the found position is used without a
// check.
Example Parse(const std::string& text) {
  Example e;
  size_t at = text.find_first_of("+-x/", 1);
  e.a = std::atoi(text.substr(0, at).c_str());
  e.sign = text[at];
  e.b = std::atoi(text.substr(at + 1).c_str());
  return e;
}

TEST_F(Calculator, ARangeWithOneExampleKeepsTheRepeatWithAWarning) {
  Build();
  game->hardMode = true;
  // -1 stands for "no example yet". No operand is negative, so the first example cannot be
  // mistaken for a repeat.
  game->_lastOperand1 = game->_lastOperand2 = -1;
  engine::LogCapture log;
  // With a maximum of 0 the one possible sum is 0 + 0. The second call has to give it again and
  // log that, rather than go on searching.
  EXPECT_EQ(game->AdditionQuestionGenerator(0), 0);
  EXPECT_FALSE(log.ContainsSubstring("no other example")) << "the first example repeats nothing";
  EXPECT_EQ(game->AdditionQuestionGenerator(0), 0) << "the only example is kept";
  EXPECT_TRUE(log.ContainsSubstring("the range offers no other example; 0 and 0 are given again"));
}

// Draws 400 examples for each setting and checks each in two ways: the operands the game remembers
// against the pair before, and the operands read from the shown text against the returned answer.
TEST_F(Calculator, GeneratorsStayInTheirRangesAndNeverRepeatTheExampleBefore) {
  Build();
  struct Case {
    int op;
    bool hard;
    int max;
  };
  const Case cases[] = {{1, true, 20}, {1, false, 10}, {1, false, 100}, {2, true, 20}, {2, false, 100},
                        {3, true, 20}, {4, true, 30}, {3, false, 10}, {4, false, 100}, {3, false, 1000},
                        {4, false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("operation " + std::to_string(c.op) + (c.hard ? " hard" : " easy") + " max " + std::to_string(c.max));
    game->hardMode = c.hard;
    // Both the game's memory and the local `last` are reset, so a case is not compared with the
    // final example of the case before it.
    game->_lastOperand1 = game->_lastOperand2 = -1;
    std::pair<int, int> last{-1, -1};
    std::set<int> answers;
    for (int i = 0; i < 400; ++i) {
      int answer = 0;
      switch (c.op) {
        case 1: answer = game->AdditionQuestionGenerator(c.max); break;
        case 2: answer = game->SubtractionQuestionGenerator(c.max); break;
        case 3: answer = game->MultiplicationQuestionGenerator(c.max); break;
        default: answer = game->DivisionQuestionGenerator(c.max); break;
      }
      const std::pair<int, int> pair{game->_lastOperand1, game->_lastOperand2};
      const Example e = Parse(game->digitPanelQuestion->text());
      answers.insert(answer);
      if (c.op == 3 || c.op == 4) {
        // The repeat rule has exceptions. For easy examples up to 100 it covers the first operand
        // alone, and the unsupported maximum of 7 yields the same pair (0, 0) each time, so no
        // difference can be asked for there.
        if (c.max == 100 && !c.hard)
          EXPECT_NE(pair.first, last.first) << "only the first operand is kept from repeating";
        else if (c.max == 7)
          EXPECT_EQ(pair, std::make_pair(0, 0)) << "an unsupported easy range gives 0";
        else
          EXPECT_NE(pair, last);
      } else {
        EXPECT_NE(pair, last);
      }
      last = pair;
      switch (c.op) {
        case 1:
          EXPECT_EQ(e.sign, '+');
          EXPECT_EQ(answer, e.a + e.b);
          EXPECT_LE(answer, c.max);
          // p picks the units, tens and hundreds in turn. 23 + 45 passes with 3 + 5 = 8 and 2 + 4
          // = 6, while 27 + 45 would fail on 7 + 5 = 12.
          if (!c.hard)
            for (int p = 1; p <= 100; p *= 10) EXPECT_LT(e.a / p % 10 + e.b / p % 10, 10) << "no place carries";
          break;
        case 2:
          EXPECT_EQ(e.sign, '-');
          EXPECT_EQ(answer, e.a - e.b);
          EXPECT_GE(answer, 0);
          EXPECT_LE(e.a, c.max);
          break;
        case 3:
          EXPECT_EQ(e.sign, 'x');
          EXPECT_EQ(answer, e.a * e.b);
          if (c.hard) EXPECT_LE(answer, c.max);
          // 81 is 9 x 9, the largest product of two one-digit numbers.
          if (!c.hard && c.max == 10) EXPECT_LE(answer, 81);
          break;
        default:
          EXPECT_EQ(e.sign, '/');
          // Multiplying back proves the division has no remainder: 28 / 7 = 4 because 4 x 7 = 28.
          // A divisor of 0 is left out, as it says nothing about the answer.
          if (e.b != 0) EXPECT_EQ(answer * e.b, e.a);
          if (c.hard) EXPECT_LE(e.a, c.max);
          break;
      }
    }
    // The unsupported maximum has a single answer, so variety is asked of the other cases alone.
    if (c.max != 7) EXPECT_GT(answers.size(), 3u) << "the examples vary";
  }
}

TEST_F(Calculator, SettingsOutsideTheirLimitsAreBroughtIntoRange) {
  // Subtraction is already off in the defaults, so this leaves no operation chosen. These changes
  // must come before Build(), where the game takes over the options.
  Options()->addition = false;
  options->maxNumber = 1;
  options->examplesForScore = 0;
  options->timeForAnswerInSeconds = 0;
  Build();
  EXPECT_TRUE(game->addition) << "no operation: addition";
  EXPECT_EQ(game->GameMaxNumber, 2);
  EXPECT_EQ(game->examplesForScore, 1);
  EXPECT_GT(game->timeForAnswerInSeconds, 0.f);
  // The smallest range still gives a new example each time it can, and never hangs.
  for (int i = 0; i < 50; ++i) AnswerRight();
  // examplesForScore was raised from 0 to 1, so each answer is worth a point and both counts
  // agree.
  EXPECT_EQ(game->_score_Counter, 50);
  EXPECT_EQ(LessonStatistic::Score, 50);
}

}  // namespace
}  // namespace tasks_test
