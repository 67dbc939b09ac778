#pragma once
// Same-objects stages: the child marks every grid item that shows the sample picture
// (OdinakoviePredmetiMiniGame), or the two to four identical ones among different pictures
// (OdinakoviePredmetiSimple), and confirms. A marked item adds its value: 1 with the picture
// sought, 0 without, so wrong marks do not spoil the answer.
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_button.h"
#include "frameworks/stages/mini_game_stage.h"
#include "frameworks/utility/grid_2d.h"

namespace games::tasks::stages {

class SameObjectsButton;

// What both same-objects stages share: the grid's items, the counts and the confirm button.
class SameObjectsStage : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(SameObjectsStage, frameworks::stages::MiniGameStage)

 public:
  engine::Ref<frameworks::utility::Grid2d> grid;
  engine::Ref<engine::Button> confirmButton;
  std::vector<engine::Ref<SameObjectsButton>> items;
  int serachObjectCount = 0;
  int foundByThePlayerObjectCount = 0;

  void Awake() override;
  void Start() override { MakeExample(); }

  virtual void MakeExample() = 0;
  void Checker();
  void SetPlayerAnswer(int answer) { foundByThePlayerObjectCount += answer; }
  void UnSetPlayerAnswer(int answer) { foundByThePlayerObjectCount -= answer; }
  void ActivityConfirmButton(bool status);
  void OnLevelComplete(bool status) { OnStageCompleted(status); }

  static void Reflect(engine::Reflector<SameObjectsStage>& r);

 protected:
  // Item i shows `picture` and answers `value`.
  void Show(size_t i, const engine::Ref<engine::Sprite>& picture, int value);
};

class OdinakoviePredmetiMiniGame : public SameObjectsStage {
  KL_COMPONENT(OdinakoviePredmetiMiniGame, SameObjectsStage)

 public:
  static constexpr int kTypes = 5;  // the sample and the items are drawn from the first five

  std::vector<engine::Ref<engine::Sprite>> typesOfItems;
  engine::Ref<engine::SpriteRenderer> serachObject;

  void Awake() override;
  void MakeExample() override;

  static void Reflect(engine::Reflector<OdinakoviePredmetiMiniGame>& r);
};

class OdinakoviePredmetiSimple : public SameObjectsStage {
  KL_COMPONENT(OdinakoviePredmetiSimple, SameObjectsStage)

 public:
  std::vector<engine::Ref<engine::Sprite>> typeOfObjects;
  std::vector<engine::Ref<engine::Sprite>> _typeOfObjects;  // what is left to draw

  void Awake() override;
  void MakeExample() override;
  std::vector<int> MakeBoolMask(int count, int length) const;

  static void Reflect(engine::Reflector<OdinakoviePredmetiSimple>& r);

 private:
  engine::Ref<engine::Sprite> TakePicture();
};

// A grid item: marking scales it up by 1.35, and its value goes to the stage's count.
class SameObjectsButton : public frameworks::stages::MiniGameButton {
  KL_COMPONENT(SameObjectsButton, frameworks::stages::MiniGameButton)

 public:
  static constexpr float kMarkScale = 1.35f;

  engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;

  void Awake() override;
  void MarkButton() override;
  void UnMarkButton() override;
  void SetPlayerAnswer() override;
  void UnSetPlayerAnswer() override;
  void SetSprite(const engine::Ref<engine::Sprite>& sprite);

  static void Reflect(engine::Reflector<SameObjectsButton>&) {}

 protected:
  virtual SameObjectsStage* Stage() const = 0;
};

class OdinakoviePredmetiItemButton : public SameObjectsButton {
  KL_COMPONENT(OdinakoviePredmetiItemButton, SameObjectsButton)

 public:
  engine::Ref<OdinakoviePredmetiMiniGame> odinakoviePredmetiMiniGame;
  static void Reflect(engine::Reflector<OdinakoviePredmetiItemButton>& r);

 protected:
  SameObjectsStage* Stage() const override { return odinakoviePredmetiMiniGame.get(); }
};

class OdinakoviePredmetiButtonSimple : public SameObjectsButton {
  KL_COMPONENT(OdinakoviePredmetiButtonSimple, SameObjectsButton)

 public:
  engine::Ref<OdinakoviePredmetiSimple> odinakoviePredmetiSimple;
  static void Reflect(engine::Reflector<OdinakoviePredmetiButtonSimple>& r);

 protected:
  SameObjectsStage* Stage() const override { return odinakoviePredmetiSimple.get(); }
};

}  // namespace games::tasks::stages
