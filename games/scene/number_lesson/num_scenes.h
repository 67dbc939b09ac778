#pragma once
// The four scenes of the number lesson, in order: the introduction, the mini-game, find the
// objects, the end. Each builds its objects under a group of its own and removes them with it.
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "frameworks/utility/position_2d.h"
#include "games/scene/number_lesson/mini_games.h"
#include "games/scene/number_lesson/validatable.h"

namespace games::scene::number_lesson {

enum class MiniGameType { FindCubes = 0, CompleteJigsaw = 1, ClickAndRotate = 2, DrawNum = 3, PaintNums = 4 };

struct NumIntroduction {
  engine::Ref<engine::Sprite> _numberSprite;
  Position2D _moveAnimationTargetPosition;
  engine::Ref<engine::Sprite> _numberDescSprite;
  Position2D _numberDescStartPosition;

  engine::Ref<engine::GameObject> _introductionParent;
  engine::Ref<engine::GameObject> _numberObject;
  engine::Ref<engine::GameObject> _numberDescObject;

  void Init();
  engine::Task<void> Finish();

  static void Reflect(engine::Reflector<NumIntroduction>& r);
};

struct NumMiniGames {
  struct PaintNumsGame {};  // no game of this kind exists

  MiniGameType type = MiniGameType::FindCubes;
  FindCubesGame _findCubesGame;
  CompleteJigsawGame _completeJigsawGame;
  ClickAndRotateGame _clickAndRotateGame;
  DrawNumGame _drawNumGame;

  engine::Ref<engine::GameObject> minigamesParent;

  void Init();
  // Runs on by itself: the game animates away, then the group goes.
  void Finish();
  // The chosen game when it validates its lists (find the cubes, the jigsaw), else none.
  IValidatable* ChosenGame();

  static void Reflect(engine::Reflector<NumMiniGames>& r);
};

struct NumFindObjects : IValidatable {
  core::localization::LocalizedString textString;
  engine::Ref<engine::Sprite> backgroundSprite;
  Position2D backgroundPosition;
  engine::Ref<engine::GameObject> counterPrefab;
  std::vector<engine::Ref<engine::Sprite>> _sprites;
  std::vector<Position2D> _positions;  // local to the background

  engine::Ref<engine::GameObject> parentObject;
  int count = 0;

  void Init();
  engine::Task<void> Finish();
  void OnValidate() override;

  static void Reflect(engine::Reflector<NumFindObjects>& r);
};

struct NumEndGame {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  engine::Ref<engine::Sprite> sprite;
  Position2D spriteStartPosition;  // scene coordinates
  Position2D spriteJumpPosition;
  float jumpSpeed = 1;
  float jumpHeight = 1;

  engine::Ref<engine::GameObject> parentObject;

  engine::Task<void> Init();
  void Finish();

  static void Reflect(engine::Reflector<NumEndGame>& r);
};

struct NumWMGConstructor {
  NumIntroduction _introduction;
  NumMiniGames _miniGames;
  NumFindObjects _findObjects;
  NumEndGame _endGameScene;

  void InitCurrent();
  engine::Task<void> FinishCurrent();
  IValidatable* MiniGame() { return _miniGames.ChosenGame(); }
  IValidatable* FindObjects() { return &_findObjects; }

  static void Reflect(engine::Reflector<NumWMGConstructor>& r);
};

}  // namespace games::scene::number_lesson
