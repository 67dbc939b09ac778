#pragma once
// Dice-pip number stages: an addition or subtraction example whose result the child picks, and
// two numbers whose comparison sign the child picks. Numbers show as pips on 3 x 3 grids.
#include <vector>

#include "app/widgets/small_components.h"
#include "engine/content/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_button.h"
#include "frameworks/stages/mini_game_stage.h"
#include "frameworks/utility/grid_2d.h"

namespace games::tasks::stages {

class ArithmeticMiniGame : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(ArithmeticMiniGame, frameworks::stages::MiniGameStage)

 public:
  // A redrawn example that keeps equalling the previous one is taken after this many draws
  // (a range may hold that one example only).
  static constexpr int kMaxRedraws = 64;

  std::vector<engine::Ref<engine::Sprite>> operationSigns;  // plus, minus
  engine::Ref<frameworks::utility::Grid2d> Grid1;
  engine::Ref<frameworks::utility::Grid2d> Grid2;
  engine::Ref<app::widgets::LastOperandStruct> lastOperands;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::SpriteRenderer> answerDigit;
  bool addition = true;
  bool subtraction = false;
  int maxNumber = 10;
  int playerAnswer = 0;
  int correctAnswer = 0;
  engine::Ref<engine::SpriteRenderer> currentOperationSign;
  std::vector<int> typesOfExampleMask;  // 1 addition, 2 subtraction

  void Awake() override;

  void MakeExample();
  int AdditionGenerator();
  int SubtractionGenerator();
  static void SetDigitToGrid(frameworks::utility::Grid2d* grid, int digit);
  void Checker();
  void SetPlayerAnswer(int answer, const engine::Ref<engine::Sprite>& digitSprite);
  void UnSetPlayerAnswer();
  void ActivityConfirmButton(bool status);
  void OnMouseButton() { ActivityConfirmButton(true); }
  void OnLevelComplete(bool status) { OnStageCompleted(status); }

  static void Reflect(engine::Reflector<ArithmeticMiniGame>& r);

 private:
  // Keeps drawing while the pair equals the stored one (bounded), then stores and shows it.
  template <class Draw>
  void DrawOperands(Draw draw, int& a, int& b);
};

class ArithmeticMiniGameButton : public frameworks::stages::MiniGameButton {
  KL_COMPONENT(ArithmeticMiniGameButton, frameworks::stages::MiniGameButton)

 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Sprite> buttonON;
  engine::Ref<engine::Sprite> buttonOFF;
  engine::Ref<ArithmeticMiniGame> arithmeticMiniGame;
  engine::Ref<frameworks::stages::MiniGameButtonController> arithmeticMiniGameButtonController;

  void Awake() override;
  void MarkButton() override;
  void UnMarkButton() override;
  void SetPlayerAnswer() override;
  void UnSetPlayerAnswer() override;

  static void Reflect(engine::Reflector<ArithmeticMiniGameButton>& r);
};

class MiniGameSravneniye : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(MiniGameSravneniye, frameworks::stages::MiniGameStage)

 public:
  static constexpr int kLess = 1, kGreater = 2, kEqual = 3;  // the left number against the right

  engine::Ref<frameworks::utility::Grid2d> grid1;
  engine::Ref<frameworks::utility::Grid2d> grid2;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::SpriteRenderer> AnswerSign;
  engine::Ref<engine::Sprite> questionSprite;
  bool withoutComparing = false;  // the two numbers are never equal
  int correctAnswer = 0;
  int playerAnswer = 0;

  void Awake() override;

  int MakeExample();
  int MakeExampleWithoutComparing();
  static int Compare(int a, int b) { return a < b ? kLess : a > b ? kGreater : kEqual; }
  void Checker();
  void SetPlayerAnswer(int answer, const engine::Ref<engine::Sprite>& answerSign);
  void UnSetPlayerAnswer();
  void ActivityConfirmButton(bool status);
  void OnLevelComplete(bool status) { OnStageCompleted(status); }

  static void Reflect(engine::Reflector<MiniGameSravneniye>& r);

 private:
  int Show(int a, int b);
};

class SravnenieButton : public frameworks::stages::MiniGameButton {
  KL_COMPONENT(SravnenieButton, frameworks::stages::MiniGameButton)

 public:
  engine::Ref<engine::SpriteRenderer> ButtonBox;
  engine::Ref<MiniGameSravneniye> sravneniyeMiniGame;
  engine::Ref<frameworks::stages::MiniGameButtonController> sravneniyeMiniGameButtonController;

  void Awake() override;
  void MarkButton() override;
  void UnMarkButton() override;
  void SetPlayerAnswer() override;
  void UnSetPlayerAnswer() override;

  static void Reflect(engine::Reflector<SravnenieButton>& r);
};

}  // namespace games::tasks::stages
