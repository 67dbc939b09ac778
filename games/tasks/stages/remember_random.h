#pragma once
// Remember and find the missing item: one stage shows a random set of pictures to remember, a
// later one shows the set again with one picture gone and a row of answer buttons. The set goes
// from one to the other through the RandomItemData above both.
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_button.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::tasks::stages {

class RememberRandom : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(RememberRandom, frameworks::stages::MiniGameStage)

 public:
  std::vector<engine::Ref<engine::Sprite>> ItemTypes;
  std::vector<engine::Ref<engine::SpriteRenderer>> Items;
  engine::Ref<engine::Button> nextButton;

  void Awake() override;

  // `count` distinct pictures of ItemTypes, in ItemTypes order (fewer, logged, when there are
  // not that many).
  std::vector<engine::Ref<engine::Sprite>> MakeRandomItemSet(int count) const;
  std::vector<int> MakeBoolMask(int count, int length) const;
  void Checker();
  void OnLevelComplete() { OnStageCompleted(true); }

  static void Reflect(engine::Reflector<RememberRandom>& r);
};

class ChooseItemGameRandomButton;

class ChooseItemGameRandom : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(ChooseItemGameRandom, frameworks::stages::MiniGameStage)

 public:
  static constexpr const char* kSizeMismatch = "Не совпадает количество спрайтов с предыдущим уровнем!";

  engine::Ref<engine::Button> confirmButton;
  std::vector<engine::Ref<engine::SpriteRenderer>> exampleSpirteRenderers;
  std::vector<engine::Ref<ChooseItemGameRandomButton>> answerButtons;
  engine::Ref<RememberRandom> rememberRandom;
  engine::Ref<engine::Sprite> playerAnswerSprite;
  engine::Ref<engine::Sprite> correctAnswerSprite;

  void Start() override;

  // False (with the error logged) when the places and the remembered set differ in size.
  bool PutSpritesToExampleSpirteRenderers();
  void MakeExample();
  void PutRandomSpritesInButtons();
  void SetSpriteToButton(ChooseItemGameRandomButton* button, const engine::Ref<engine::Sprite>& sprite);
  void SetPlayerAnswer(const engine::Ref<engine::Sprite>& answerSprite);
  void ActivityConfirmButton(bool status);
  void Checker();
  void OnLevelComplete(bool status) { OnStageCompleted(status); }

  static void Reflect(engine::Reflector<ChooseItemGameRandom>& r);
};

class ChooseItemGameRandomButton : public frameworks::stages::MiniGameButton {
  KL_COMPONENT(ChooseItemGameRandomButton, frameworks::stages::MiniGameButton)

 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;      // the frame
  engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;  // the picture
  engine::Ref<ChooseItemGameRandom> chooseItemGameRandom;
  engine::Ref<frameworks::stages::MiniGameButtonController> chooseItemGameRandomMiniGameButtonController;

  void Awake() override;
  void MarkButton() override;
  void UnMarkButton() override;
  void SetPlayerAnswer() override;
  void UnSetPlayerAnswer() override;
  void SetItemSprite(const engine::Ref<engine::Sprite>& sprite);

  static void Reflect(engine::Reflector<ChooseItemGameRandomButton>&) {}
};

}  // namespace games::tasks::stages
