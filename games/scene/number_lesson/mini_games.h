/*
 * Holds, for each puzzle, both its content and its run-time state. The reflected fields are
 * settings; the remaining references and counters are filled by Init and by play. Init has to run
 * before Finish, because Finish animates the objects that Init recorded. The two games that pair
 * sprites with separate position lists derive from IValidatable, so that OnValidate can keep those
 * lists in step.
 */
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

// The id is a label and not an index, and several sprites may share one. Those whose id equals the
// find game's _correctAnswer are the ones to tap.
struct SpriteWithId {
  engine::Ref<engine::Sprite> _sprite;
  int _id = 0;
  const engine::Ref<engine::Sprite>& Sprite() const { return _sprite; }
  int Id() const { return _id; }
  static void Reflect(engine::Reflector<SpriteWithId>& r);
};

struct FindCubesGame : IValidatable {
  core::localization::LocalizedString textString;
  engine::Ref<engine::Sprite> correctAnswerSprite;
  Position2D textPosition;
  // Compared with the sprites' ids, not with their places in the list.
  int _correctAnswer = 0;
  std::vector<SpriteWithId> sprites;
  std::vector<Position2D> _positions;  // scene coordinates

  // Grows as objects finish appearing, so it can be shorter than sprites while the scene is being
  // built.
  std::vector<engine::Ref<frameworks::utility::Clickable>> _objects;
  int score = 0;
  // Number of objects that carry the right id, counted during building; Next is enabled when score
  // reaches it.
  int total = 0;

  void Init(engine::GameObject* group);
  engine::Task<void> Finish();
  void OnValidate() override;

  static void Reflect(engine::Reflector<FindCubesGame>& r);
};

struct CompleteJigsawGame : IValidatable {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  engine::Ref<engine::Sprite> patternSprite;
  Position2D patternPosition;
  // Source of both the pieces and the slots: a slot is a clone of a finished piece with its
  // picture, drag and body removed.
  engine::Ref<JigsawPiece> _piecePrefab;
  std::vector<engine::Ref<engine::Sprite>> _sprites;
  // Offsets from the group, by the index of the sprite.
  std::vector<Position2D> _spritePositions;
  // Offsets from the pattern object, by the same index.
  std::vector<Position2D> _patternPiecePositions;

  engine::Ref<engine::GameObject> parentObject;
  // Pieces placed so far, compared with the number of sprites.
  int score = 0;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  void IncrementScore();
  void OnValidate() override;

  static void Reflect(engine::Reflector<CompleteJigsawGame>& r);
};

struct ClickAndRotatePiece {
  engine::Ref<engine::Sprite> _sprite;
  int _id = 0;  // quarter turns away from upright at the start
  Position2D _position;
  const engine::Ref<engine::Sprite>& Sprite() const { return _sprite; }
  int Id() const { return _id; }
  void SetId(int id) { _id = id; }
  const Position2D& Position() const { return _position; }
  static void Reflect(engine::Reflector<ClickAndRotatePiece>& r);
};

struct ClickAndRotateGame {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  std::vector<ClickAndRotatePiece> _pieces;

  engine::Ref<engine::GameObject> _parentObject;
  // The tiles' click components, through which the completion check reads the angles and the
  // solved picture is locked.
  std::vector<engine::Ref<frameworks::utility::Clickable>> _objects;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  bool CheckTaskComplete() const;

  static void Reflect(engine::Reflector<ClickAndRotateGame>& r);
};

struct DrawNumGame {
  core::localization::LocalizedString textString;
  Position2D textPosition;
  // The cells painted in this prefab are the answer the player has to copy.
  engine::Ref<engine::GameObject> _targetPadPrefab;
  Position2D _targetPadPosition;
  engine::Ref<engine::GameObject> _padPrefab;
  Position2D _padPosition;

  // The live copies of the two prefabs; the completion check fails while either is null.
  engine::Ref<engine::GameObject> _targetPad;
  engine::Ref<engine::GameObject> _pad;
  engine::Ref<engine::GameObject> parentObject;

  engine::Task<void> Init(engine::GameObject* group);
  engine::Task<void> Finish();
  bool CheckTaskComplete() const;
  void TaskCompleted();

  static void Reflect(engine::Reflector<DrawNumGame>& r);
};

}  // namespace games::scene::number_lesson
