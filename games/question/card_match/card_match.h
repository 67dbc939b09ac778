#pragma once
// The card-match game: cards lie face down in the rows the designer set; the child turns two,
// cards of one pair stay face up, others turn back. Solved when every card is in a found pair.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "games/question/i_game.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::card_match {

struct Cell {
  int index = 0;
  engine::Ref<engine::Transform> cellTransform;
  bool foundAPair = false;
  bool cellInTask = false;
  bool customSize = false;
  bool customPos = false;
  bool inverted = false;
  engine::Vector2 cellSize{0, 0};
  engine::Vector2 cellPos{0, 0};
  int id = 0;
  engine::Ref<engine::Sprite> frontSprite;
  engine::Ref<engine::Sprite> BackSprite;

  static void Reflect(engine::Reflector<Cell>& r);
};

struct CellInLine {
  std::vector<Cell> line;
  static void Reflect(engine::Reflector<CellInLine>& r);
};

class CardMatch : public IGame {
 public:
  bool Checking = false;
  std::vector<CellInLine> cells;
  float turningTime = 0.5f;
  engine::Ref<engine::Sprite> backSprite;
  engine::Vector2 center{0, 0};
  engine::Vector2 margin{0, 0};
  engine::Vector2 size{2, 2};

  std::vector<Cell> _cacheCells;
  std::vector<int> LastTwoCellsIndex;
  engine::Ref<GameConstructor> _gameConstructor;
  engine::Ref<engine::GameObject> _parentObject;
  std::vector<engine::Ref<engine::Renderer>> _animatedObjects;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void ChangeStateAfterAnswer() override {}
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  engine::Task<void> RotateCell(int index);
  engine::Task<void> CheckTwoCells();
  // Whether a press on card `index` now turns it.
  bool CanTurn(int index) const;

  static void Reflect(engine::Reflector<CardMatch>& r);

 private:
  void CreateStartScene();
  void Show(const Cell& c, const engine::Ref<engine::Sprite>& s);
  engine::GameObject* parent() const;
  engine::Task<void> Flip(int index);
};

}  // namespace games::question::card_match
