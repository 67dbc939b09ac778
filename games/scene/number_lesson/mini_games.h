#pragma once
// The four mini-games of the number lesson's second scene: tap the right objects, complete a
// picture from its pieces, turn tiles upright, paint the number on a grid like a model. Each
// builds under the scene's group, uses the lesson's caption, effects and Next button, and
// enables Next once solved.
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "frameworks/utility/clickable.h"
#include "frameworks/utility/position_2d.h"
#include "games/scene/number_lesson/jigsaw_piece.h"
#include "games/scene/number_lesson/validatable.h"

namespace games::scene::number_lesson {

using frameworks::utility::Position2D;

struct SpriteWithId {
  engine::Ref<engine::Sprite> _sprite;
  int _id = 0;
  const engine::Ref<engine::Sprite>& Sprite() const { return _sprite; }
  int Id() const { return _id; }
  static void Reflect(engine::Reflector<SpriteWithId>& r) { r.Field("_sprite", &SpriteWithId::_sprite).Field("_id", &SpriteWithId::_id); }
};

struct FindCubesGame : IValidatable {
  core::localization::LocalizedString textString;
  engine::Ref<engine::Sprite> correctAnswerSprite;
  Position2D textPosition;
  int _correctAnswer = 0;
  std::vector<SpriteWithId> sprites;
  std::vector<Position2D> _positions;  // scene coordinates

  std::vector<engine::Ref<frameworks::utility::Clickable>> _objects;
  int score = 0;
  int total = 0;

  void Init(engine::GameObject* group);
  engine::Task<void> Finish();
  void OnValidate() override;

  static void Reflect(engine::Reflector<FindCubesGame>& r) {
    r.Field("textString", &FindCubesGame::textString)
        .Field("correctAnswerSprite", &FindCubesGame::correctAnswerSprite)
        .Field("textPosition", &FindCubesGame::textPosition)
        .Field("_correctAnswer", &FindCubesGame::_correctAnswer)
        .Field("sprites", &FindCubesGame::sprites)
        .Field("_positions", &FindCubesGame::_positions);
  }
};

struct CompleteJigsawGame : IValidatable {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  engine::Ref<engine::Sprite> patternSprite;
  Position2D patternPosition;
  engine::Ref<JigsawPiece> _piecePrefab;
  std::vector<engine::Ref<engine::Sprite>> _sprites;
  std::vector<Position2D> _spritePositions;
  std::vector<Position2D> _patternPiecePositions;

  engine::Ref<engine::GameObject> parentObject;
  int score = 0;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  void IncrementScore();
  void OnValidate() override;

  static void Reflect(engine::Reflector<CompleteJigsawGame>& r) {
    r.Field("textString", &CompleteJigsawGame::textString)
        .Field("textPosition", &CompleteJigsawGame::textPosition)
        .Field("patternSprite", &CompleteJigsawGame::patternSprite)
        .Field("patternPosition", &CompleteJigsawGame::patternPosition)
        .Field("_piecePrefab", &CompleteJigsawGame::_piecePrefab)
        .Field("_sprites", &CompleteJigsawGame::_sprites)
        .Field("_spritePositions", &CompleteJigsawGame::_spritePositions)
        .Field("_patternPiecePositions", &CompleteJigsawGame::_patternPiecePositions);
  }
};

struct ClickAndRotatePiece {
  engine::Ref<engine::Sprite> _sprite;
  int _id = 0;  // quarter turns away from upright at the start
  Position2D _position;
  const engine::Ref<engine::Sprite>& Sprite() const { return _sprite; }
  int Id() const { return _id; }
  void SetId(int id) { _id = id; }
  const Position2D& Position() const { return _position; }
  static void Reflect(engine::Reflector<ClickAndRotatePiece>& r) {
    r.Field("_sprite", &ClickAndRotatePiece::_sprite).Field("_id", &ClickAndRotatePiece::_id).Field("_position", &ClickAndRotatePiece::_position);
  }
};

struct ClickAndRotateGame {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  std::vector<ClickAndRotatePiece> _pieces;

  engine::Ref<engine::GameObject> _parentObject;
  std::vector<engine::Ref<frameworks::utility::Clickable>> _objects;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  bool CheckTaskComplete() const;

  static void Reflect(engine::Reflector<ClickAndRotateGame>& r) {
    r.Field("textString", &ClickAndRotateGame::textString)
        .Field("textPosition", &ClickAndRotateGame::textPosition)
        .Field("_pieces", &ClickAndRotateGame::_pieces);
  }
};

struct DrawNumGame {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  engine::Ref<engine::GameObject> _targetPadPrefab;
  Position2D _targetPadPosition;
  engine::Ref<engine::GameObject> _padPrefab;
  Position2D _padPosition;

  engine::Ref<engine::GameObject> _targetPad;
  engine::Ref<engine::GameObject> _pad;
  engine::Ref<engine::GameObject> parentObject;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  bool CheckTaskComplete() const;
  void TaskCompleted();

  static void Reflect(engine::Reflector<DrawNumGame>& r) {
    r.Field("textString", &DrawNumGame::textString)
        .Field("textPosition", &DrawNumGame::textPosition)
        .Field("_targetPadPrefab", &DrawNumGame::_targetPadPrefab)
        .Field("_targetPadPosition", &DrawNumGame::_targetPadPosition)
        .Field("_padPrefab", &DrawNumGame::_padPrefab)
        .Field("_padPosition", &DrawNumGame::_padPosition);
  }
};

}  // namespace games::scene::number_lesson
