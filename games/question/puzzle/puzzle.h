#pragma once
// The picture puzzle: a picture cut into a grid of pieces is shown whole, scattered, and put
// together again by dragging; a piece let go next to one of its true neighbours joins its group.
// Solved when one group is left.
#include <deque>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "games/question/i_game.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::puzzle {

class CellMoveController;
class CellRaycast;

struct Cell {
  engine::Vector3 CellSize{0, 0, 0};
  engine::Ref<engine::Transform> CellTransform;
  int CellInMove = 0;  // 2 while held by the pointer
  int CellId = 0;      // row-major index in the finished picture
  int RightCellId = -1;
  int LeftCellId = -1;
  int UpCellId = -1;
  int DownCellId = -1;
  engine::Ref<engine::Sprite> CellSprite;

  static void Reflect(engine::Reflector<Cell>& r);
};

// A group of pieces that move together: the game's own pieces.
using Group = std::vector<Cell*>;

class Puzzle : public IGame {
 public:
  engine::Ref<engine::Camera> _mainCamera;
  float epsilonJoiningDistance = 0.22f;
  int _columns = 1;
  int _lines = 1;
  std::vector<engine::Ref<CellMoveController>> cellMoveControllers;
  std::vector<std::vector<Cell>> puzzleCells;
  engine::Ref<engine::Sprite> completePuzzlePicture;
  std::vector<Group> _connectedCells;
  engine::Vector2 shuffleCenter{0, 0};
  engine::Vector2 shuffleArea{0, 0};
  int shuffleTimes = 5;
  float shuffleSpeed = 1.5f;
  engine::Ref<engine::GameObject> parentObject;
  engine::Ref<engine::GameObject> piecesParent;
  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> completePuzzlePictureObject;
  std::vector<engine::Vector3> puzzlesOriginalCorrectPositions;
  bool canMove = false;
  int lastSortingOrder = 1;  // kept across restarts
  engine::Ref<CellRaycast> cellRaycast;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void ChangeStateAfterAnswer() override {}
  bool CheckAnswer() override { return _connectedCells.size() == 1; }
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;

  void CellsOnTop(const Cell* cell);
  void MoveCells(CellMoveController* controller, engine::Vector3 previousMousePosition);
  engine::Task<void> ConnectCell(Cell* cell);
  // Starts the join of a released piece as a procedure of the lesson.
  void StartConnect(Cell* cell);
  size_t FindComponent(const Cell* cell) const;
  static Group MergeTwoComponents(const Group& comp1, const Group& comp2);
  static engine::Task<void> SmoothMove(Group tmpCells1, Group tmpCells2);
  engine::Task<void> Shuffle();
  // The pieces of the last build, in building order.
  const std::deque<Cell>& pieces() const { return pieces_; }
  // Piece `index` of the building order; none outside it.
  Cell* Piece(int index);
  void GenerateID();

  static void Reflect(engine::Reflector<Puzzle>& r);

 private:
  engine::Task<void> Complete();
  std::deque<Cell> pieces_;  // stable addresses for the groups and the controllers
};

}  // namespace games::question::puzzle
