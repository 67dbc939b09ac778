#pragma once
// The editor data of a sudoku board: its squares row by row (the model that is checked), the
// supply of pieces beside it, and the board built from them.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/utility/position_2d.h"

namespace games::scene::sudoku {

enum class CellTypeEnum { Placeholder = 0, Type_1 = 1, Type_2 = 2, Type_3 = 3, Type_4 = 4 };

struct CellConstructor {
  CellTypeEnum type = CellTypeEnum::Placeholder;
  frameworks::utility::Position2D position;
  int ID = -1;  // written when the board is built

  static void Reflect(engine::Reflector<CellConstructor>& r);
};

struct Row {
  std::vector<CellConstructor> cells;  // left to right

  CellConstructor* FindCell(int id);
  static void Reflect(engine::Reflector<Row>& r);
};

class Board;
class SudokuGameController;

class Level : public frameworks::sequencers::ITask {
 public:
  frameworks::utility::Position2D boardPosition;
  std::vector<Row> rows;  // top to bottom
  std::vector<CellConstructor> inputObjects;
  int moves = 0;  // empty squares still to fill

  engine::Ref<engine::GameObject> levelParentObject;
  engine::Ref<Board> board;
  // Set once the board's check has passed: the board takes no more moves (a piece lifted and
  // dropped again during the celebration must not complete the level twice).
  bool locked = false;

  void Init(SudokuGameController* gameController, int index);
  // A fresh supply piece of `cellType` at a local position of the board.
  void AddObjectToBoard(CellTypeEnum cellType, engine::Vector3 position);
  void MoveIncrement() { ++moves; }
  void MoveDecrement();
  CellConstructor* GetCell(int id);
  void DisableLevel();
  void EnableLevel();
  bool CheckTaskComplete() override;
  bool CheckHorizontal() const;
  bool CheckVertical() const;
  bool CheckGroup() const;
  Board* GetBoard() const;

  static void Reflect(engine::Reflector<Level>& r);

 private:
  engine::Ref<SudokuGameController> _gameController;
};

}  // namespace games::scene::sudoku

template <>
struct engine::EnumNames<games::scene::sudoku::CellTypeEnum> {
  static const std::vector<std::pair<games::scene::sudoku::CellTypeEnum, const char*>>* Get() {
    using games::scene::sudoku::CellTypeEnum;
    static const std::vector<std::pair<CellTypeEnum, const char*>> names = {{CellTypeEnum::Placeholder, "Placeholder"},
                                                                           {CellTypeEnum::Type_1, "Type_1"},
                                                                           {CellTypeEnum::Type_2, "Type_2"},
                                                                           {CellTypeEnum::Type_3, "Type_3"},
                                                                           {CellTypeEnum::Type_4, "Type_4"}};
    return &names;
  }
};
