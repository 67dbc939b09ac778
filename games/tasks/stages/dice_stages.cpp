/*
 * Runs two kinds of number stage, one asking for the result of a sum or difference, the other for
 * the sign between two numbers. On waking, a stage draws its example, shows it on two grids and
 * stores the correct answer. An answer button passes its value and sprite to the stage, which
 * keeps them and enables the confirm button; Checker then compares the two answers and reports the
 * outcome. Buttons of both kinds have their controller unmark the group before they mark
 * themselves.
 */
#include "games/tasks/stages/dice_stages.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/tasks/stages/stage_support.h"

namespace games::tasks::stages {

KL_REGISTER(ArithmeticMiniGame)
KL_REGISTER(ArithmeticMiniGameButton)
KL_REGISTER(MiniGameSravneniye)
KL_REGISTER(SravnenieButton)

using frameworks::stages::MiniGameStage;
using frameworks::utility::Grid2d;

namespace {
void BuildMatrix(const engine::Ref<Grid2d>& grid) {
  if (grid) grid->SetupMatrix();
}
}  // namespace

// Besides the set-up fields, Checker is registered as a method under its name, so renaming it
// means changing the string too. The answers are run-time state and are left out.
void ArithmeticMiniGame::Reflect(engine::Reflector<ArithmeticMiniGame>& r) {
  r.Field("operationSigns", &ArithmeticMiniGame::operationSigns)
      .Field("Grid1", &ArithmeticMiniGame::Grid1)
      .Field("Grid2", &ArithmeticMiniGame::Grid2)
      .Field("lastOperands", &ArithmeticMiniGame::lastOperands)
      .Field("confirmButton", &ArithmeticMiniGame::confirmButton)
      .Field("answerDigit", &ArithmeticMiniGame::answerDigit)
      .Field("addition", &ArithmeticMiniGame::addition)
      .Field("subtraction", &ArithmeticMiniGame::subtraction)
      .Field("maxNumber", &ArithmeticMiniGame::maxNumber)
      .Method("Checker", &ArithmeticMiniGame::Checker);
}

void ArithmeticMiniGame::Awake() {
  currentOperationSign = GetComponentInChildren<engine::SpriteRenderer>(true);
  // Both matrices are set up before MakeExample, further down, puts digits on the grids.
  BuildMatrix(Grid1);
  BuildMatrix(Grid2);
  // Stays off until SetPlayerAnswer gives the stage something to check.
  ActivityConfirmButton(false);
  AddChecker(confirmButton.get(), this);
  if (maxNumber < 3) {
    // Below 3 the addition range is empty.
    engine::Log::Errorf("{}: maxNumber {} is below 3; 3 is used", name(), maxNumber);
    // With 3 the one possible addition is 1 + 1, since each draw then has a range holding just 1.
    maxNumber = 3;
  }
  typesOfExampleMask.clear();
  if (addition) typesOfExampleMask.push_back(1);
  if (subtraction) typesOfExampleMask.push_back(2);
  if (typesOfExampleMask.empty()) {
    engine::Log::Errorf("{}: neither addition nor subtraction is allowed; addition is used", name());
    // MakeExample picks an entry by random index, so the list must not be empty when it runs.
    typesOfExampleMask.push_back(1);
  }
  MakeExample();
}

void ArithmeticMiniGame::MakeExample() {
  const int type = typesOfExampleMask[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(typesOfExampleMask.size())))];
  // The types count from 1 and the sprites from 0, so subtraction, type 2, takes
  // operationSigns[1]. When the list is too short the sign keeps the sprite it has.
  if (currentOperationSign && static_cast<size_t>(type - 1) < operationSigns.size()) currentOperationSign->sprite = operationSigns[static_cast<size_t>(type - 1)];
  correctAnswer = type == 2 ? SubtractionGenerator() : AdditionGenerator();
}

template <class Draw>
void ArithmeticMiniGame::DrawOperands(Draw draw, int& a, int& b) {
  for (int tries = 0;; ++tries) {
    draw(a, b);
    // The stored pair carries no operation, so 3 + 1 right after 3 - 1 counts as a repeat as well,
    // while 1 and 3 after 3 and 1 does not. Without lastOperands the first draw is taken.
    const bool repeat = lastOperands && a == lastOperands->lastOperand1 && b == lastOperands->lastOperand2;
    if (!repeat) break;
    // Keeps the loop finite. With maxNumber 3, addition can draw nothing but 1 and 1; if that was
    // the last pair, the 64th draw is accepted.
    if (tries + 1 >= kMaxRedraws) {
      engine::Log::Warningf("{}: only {} + {} could be drawn; the example repeats", name(), a, b);
      break;
    }
  }
  if (lastOperands) {
    lastOperands->lastOperand1 = a;
    lastOperands->lastOperand2 = b;
  }
  SetDigitToGrid(Grid1.get(), a);
  SetDigitToGrid(Grid2.get(), b);
}

// The upper bounds are exclusive, so the sum stays below maxNumber. With 10, x is 1 to 8 and y is
// 1 to 9 - x: x = 8 leaves y = 1 and a sum of 9.
int ArithmeticMiniGame::AdditionGenerator() {
  int a = 0, b = 0;
  const int max = maxNumber;
  DrawOperands(
      [max](int& x, int& y) {
        x = engine::Random::Range(1, max - 1);
        y = engine::Random::Range(1, max - x);
      },
      a, b);
  return a + b;
}

// The second number is below the first except for 1 - 1, so the result is never negative. With
// maxNumber 10 it runs from 0 to 8, the largest being 9 - 1.
int ArithmeticMiniGame::SubtractionGenerator() {
  int a = 0, b = 0;
  const int max = maxNumber;
  DrawOperands(
      [max](int& x, int& y) {
        x = engine::Random::Range(1, max);
        y = engine::Random::Range(1, x);  // [1, 1) gives 1: 1 - 1
      },
      a, b);
  return a - b;
}

void ArithmeticMiniGame::SetDigitToGrid(Grid2d* grid, int digit) {
  if (grid) grid->SetDigitToGrid(digit);
}

void ArithmeticMiniGame::Checker() {
  // The answers compared are this object's own, while the outcome goes to the stage that
  // RunningStage returns; without one the press does nothing.
  if (auto* s = RunningStage<ArithmeticMiniGame>()) s->OnLevelComplete(playerAnswer == correctAnswer);
}

void ArithmeticMiniGame::SetPlayerAnswer(int answer, const engine::Ref<engine::Sprite>& digitSprite) {
  if (answerDigit) answerDigit->sprite = digitSprite;
  playerAnswer = answer;
  ActivityConfirmButton(true);
}

void ArithmeticMiniGame::UnSetPlayerAnswer() {
  if (answerDigit) answerDigit->sprite = nullptr;
}

void ArithmeticMiniGame::ActivityConfirmButton(bool status) { SetInteractable(confirmButton, status); }

void ArithmeticMiniGameButton::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  arithmeticMiniGameButtonController = GetComponentInParent<frameworks::stages::MiniGameButtonController>(true);
}

void ArithmeticMiniGameButton::MarkButton() {
  // Unmarking the group comes first, so that it cannot wipe the mark set on the next line.
  if (arithmeticMiniGameButtonController) arithmeticMiniGameButtonController->UnMarkButtons();
  if (spriteRenderer) spriteRenderer->sprite = buttonON;
}

void ArithmeticMiniGameButton::UnMarkButton() {
  if (spriteRenderer) spriteRenderer->sprite = buttonOFF;
}

void ArithmeticMiniGameButton::SetPlayerAnswer() {
  if (arithmeticMiniGame) arithmeticMiniGame->SetPlayerAnswer(buttonValue, buttonValueSprite);
}

void ArithmeticMiniGameButton::UnSetPlayerAnswer() {
  if (arithmeticMiniGame) arithmeticMiniGame->UnSetPlayerAnswer();
}

void MiniGameSravneniye::Reflect(engine::Reflector<MiniGameSravneniye>& r) {
  r.Field("grid1", &MiniGameSravneniye::grid1)
      .Field("grid2", &MiniGameSravneniye::grid2)
      .Field("confirmButton", &MiniGameSravneniye::confirmButton)
      .Field("AnswerSign", &MiniGameSravneniye::AnswerSign)
      .Field("questionSprite", &MiniGameSravneniye::questionSprite)
      .Field("withoutComparing", &MiniGameSravneniye::withoutComparing)
      .Method("Checker", &MiniGameSravneniye::Checker);
}

void MiniGameSravneniye::Awake() {
  BuildMatrix(grid1);
  BuildMatrix(grid2);
  ActivityConfirmButton(false);
  AddChecker(confirmButton.get(), this);
  // The flag picks the generator: one may show two equal numbers, the other never does.
  correctAnswer = withoutComparing ? MakeExampleWithoutComparing() : MakeExample();
}

// Puts a on the first grid and b on the second and returns the code of the sign between them: 3
// and 7 give kLess, which is 1.
int MiniGameSravneniye::Show(int a, int b) {
  ArithmeticMiniGame::SetDigitToGrid(grid1.get(), a);
  ArithmeticMiniGame::SetDigitToGrid(grid2.get(), b);
  return Compare(a, b);
}

// Both numbers are drawn from 1 to 9 independently, so equal ones can come up and kEqual can be
// the right answer.
int MiniGameSravneniye::MakeExample() {
  const int a = engine::Random::Range(1, 10);
  const int b = engine::Random::Range(1, 10);
  return Show(a, b);
}

int MiniGameSravneniye::MakeExampleWithoutComparing() {
  const int a = engine::Random::Range(1, 10);
  // One of the other eight numbers, drawn evenly: the same as drawing again until they differ.
  int b = engine::Random::Range(1, 9);
  // Skips over a. With a = 4, draws 1 to 3 stay as they are and 4 to 8 become 5 to 9, so 4 itself
  // cannot come out.
  if (b >= a) ++b;
  return Show(a, b);
}

void MiniGameSravneniye::Checker() {
  MiniGameStage* current = MiniGameStage::Current().get();
  // Nothing is judged while the current stage's start animations run, and a stage already
  // completed is not reported twice.
  if (!current || !current->startAnimationsEnded() || stageCompleted()) return;
  const bool right = playerAnswer == correctAnswer;
  OnLevelComplete(right);
  // When the current stage is another comparison stage, it is completed with the same verdict,
  // unless it has been completed already.
  if (auto* other = dynamic_cast<MiniGameSravneniye*>(current); other && other != this && !other->stageCompleted()) other->OnLevelComplete(right);
}

// The answer has to be one of kLess, kGreater or kEqual to match, because it is compared with what
// Compare returned for the example.
void MiniGameSravneniye::SetPlayerAnswer(int answer, const engine::Ref<engine::Sprite>& answerSign) {
  if (AnswerSign) AnswerSign->sprite = answerSign;
  playerAnswer = answer;
  ActivityConfirmButton(true);
}

void MiniGameSravneniye::UnSetPlayerAnswer() {
  // The sign goes back to the question sprite, where the arithmetic stage empties its answer
  // picture instead.
  if (AnswerSign) AnswerSign->sprite = questionSprite;
}

void MiniGameSravneniye::ActivityConfirmButton(bool status) { SetInteractable(confirmButton, status); }

void SravnenieButton::Awake() {
  ButtonBox = GetComponent<engine::SpriteRenderer>();
  // A controller that is already set is kept, and the search through the parents is the fallback;
  // the arithmetic button always searches.
  if (!sravneniyeMiniGameButtonController) sravneniyeMiniGameButtonController = GetComponentInParent<frameworks::stages::MiniGameButtonController>(true);
  TapCountSet(0);
}

void SravnenieButton::MarkButton() {
  if (sravneniyeMiniGameButtonController) sravneniyeMiniGameButtonController->UnMarkButtons();
  if (ButtonBox) ButtonBox->color = engine::Color::green();
}

void SravnenieButton::UnMarkButton() {
  if (ButtonBox) ButtonBox->color = engine::Color::white();
}

void SravnenieButton::SetPlayerAnswer() {
  if (sravneniyeMiniGame) sravneniyeMiniGame->SetPlayerAnswer(buttonValue, buttonValueSprite);
}

void SravnenieButton::UnSetPlayerAnswer() {
  if (sravneniyeMiniGame) sravneniyeMiniGame->UnSetPlayerAnswer();
}

// The button's controller is not registered here, because Awake looks it up among the parents.
void ArithmeticMiniGameButton::Reflect(engine::Reflector<ArithmeticMiniGameButton>& r) {
  r.Field("buttonON", &ArithmeticMiniGameButton::buttonON)
      .Field("buttonOFF", &ArithmeticMiniGameButton::buttonOFF)
      .Field("arithmeticMiniGame", &ArithmeticMiniGameButton::arithmeticMiniGame);
}

// Here the controller is registered too, which is why Awake tests it before searching.
void SravnenieButton::Reflect(engine::Reflector<SravnenieButton>& r) {
  r.Field("sravneniyeMiniGame", &SravnenieButton::sravneniyeMiniGame)
      .Field("sravneniyeMiniGameButtonController", &SravnenieButton::sravneniyeMiniGameButtonController);
}

}  // namespace games::tasks::stages
