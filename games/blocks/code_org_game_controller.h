#pragma once
// One level of the block-programming puzzle as a stage of the stage sequence: the board with
// its items and the executor's template, and the play/stop button that runs the child's program
// or resets the level. The level is won when its last item is collected.
#include <vector>

#include "engine/content/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frameworks/stages/mini_game_stage.h"
#include "games/blocks/action_target.h"

namespace games::blocks {

class CodeOrgGameController : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(CodeOrgGameController, frameworks::stages::MiniGameStage)

 public:
  static constexpr const char* GameBoardName = "Game Board";

  engine::Ref<engine::Transform> gameBoard;
  std::vector<engine::Ref<PickupTarget>> pickupTargets;
  std::vector<engine::Ref<engine::GameObject>> drawedLines;
  int winTargetsCount = 0;
  int pickedUpTargets = 0;
  std::vector<int> moveAllowedBlocks;
  engine::Vector2 charStartPosition{1, 1};

  // The executor template and the one in play, or none.
  IActionTarget* cachedActionTarget() const;
  IActionTarget* actionTarget() const;

  void PlayActions();
  void RestartLevel();
  void SpawnNewChar();
  void ResetPickupTargets();
  void DestroyLines();
  void AddDrawLine(engine::GameObject* drawedLine);
  void OnTargetPickedUp();

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<CodeOrgGameController>& r);

 private:
  engine::Ref<engine::Component> startAnimation_;
  engine::Ref<engine::Component> cachedActionTarget_;
  engine::Ref<engine::Component> actionTarget_;
};

// The play/stop button: the first press runs the program, the next one resets the level.
class PlayActionsButton : public engine::Behaviour {
  KL_COMPONENT(PlayActionsButton, engine::Behaviour)

 public:
  static engine::Ref<PlayActionsButton>& Current();
  engine::Ref<engine::Image> imageComponent;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Sprite> playButtonSprite;
  engine::Ref<engine::Sprite> stopButtonSprite;
  bool playPressed = false;

  // The UI button's click, bound in the level.
  void OnClick();
  void PlayActions();
  void StopActions();
  void ResetButton();
  void MakeInactive();

  void Awake() override;
  static void Reflect(engine::Reflector<PlayActionsButton>& r);

 private:
  void ShowSprite(const engine::Ref<engine::Sprite>& sprite);
};

}  // namespace games::blocks
