/*
 * Builds a board from its data and decides when it is solved. Each square exists twice, as a
 * CellConstructor in rows, which the checks read, and as a Cell on the screen; the ID given in
 * Init ties the two together. The count in moves starts at the number of empty squares, and when a
 * placement brings it to zero the rows, columns and blocks are checked. A right board is locked
 * and the controller moves on after the particles.
 */
#include "games/scene/sudoku/sudoku_level.h"

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "games/scene/sudoku/board.h"
#include "games/scene/sudoku/cell.h"
#include "games/scene/sudoku/sudoku_game_controller.h"

namespace games::scene::sudoku {

namespace {
engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::Attach(engine::GameObject::CreateDetached(name), parent);
}

// Copies the cell template under the parent and adds a Cell if the copy has none. The type is set
// before SetupSprite, which chooses the picture by it. Returns null when there is no template to
// copy.
Cell* MakeCell(SudokuGameController* game, engine::GameObject* parent, CellTypeEnum type, engine::Vector3 position, int order) {
  engine::GameObject* g = game->Create(game->cellTemplate.get());
  if (!g) return nullptr;
  g->SetParent(parent, false);
  g->transform()->setLocalPosition(position);
  Cell* cell = g->GetComponent<Cell>();
  if (!cell) cell = g->AddComponent<Cell>();
  cell->Type = type;
  cell->SetupSprite();
  cell->SpriteOrderInLayer(order);
  return cell;
}
}  // namespace

CellConstructor* Row::FindCell(int id) {
  for (auto& c : cells)
    if (c.ID == id) return &c;
  return nullptr;
}

void Level::Init(SudokuGameController* gameController, int index) {
  _gameController = engine::Ref<SudokuGameController>(gameController);
  moves = 0;
  locked = false;
  engine::GameObject* level = Child("Level " + std::to_string(index), gameController->gameObject());
  levelParentObject = level;
  engine::GameObject* boardObject = gameController->Create(gameController->boardTemplate.get());
  if (!boardObject || !boardObject->GetComponent<Board>()) {
    engine::Log::Error("SudokuGameController: the board template has no board");
    return;
  }
  boardObject->SetParent(level, false);
  boardObject->transform()->setLocalPosition({boardPosition.X(), boardPosition.Y(), 0});
  board = boardObject->GetComponent<Board>();
  // Without a cellsParent the rows go directly under the board object.
  engine::GameObject* cellsParent = board->cellsParent ? board->cellsParent.get() : boardObject;
  int id = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    engine::GameObject* rowObject = Child("Row " + std::to_string(r + 1), cellsParent);
    for (CellConstructor& c : rows[r].cells) {
      Cell* cell = MakeCell(gameController, rowObject, c.type, {c.position.X(), c.position.Y(), 0}, 0);
      // IDs run on from row to row: with rows of four, the third square of the second row gets 4 +
      // 2 = 6.
      c.ID = id;
      if (cell) {
        cell->ID = id;
        // Given squares can then be neither dragged nor used as a landing place.
        if (c.type != CellTypeEnum::Placeholder) cell->DisableColliders();
      }
      if (c.type == CellTypeEnum::Placeholder) ++moves;
      ++id;
    }
  }
  engine::GameObject* inputs = Child("Inputs", boardObject);
  for (const CellConstructor& c : inputObjects) {
    Cell* cell = MakeCell(gameController, inputs, c.type, {c.position.X(), c.position.Y(), 0}, 1);
    if (!cell) continue;
    cell->AddPolygonCollider();
    cell->ID = -1;
  }
}

void Level::AddObjectToBoard(CellTypeEnum cellType, engine::Vector3 position) {
  SudokuGameController* game = _gameController.get();
  if (!game || !board) return;
  MakeCell(game, board->gameObject(), cellType, position, 1);
}

void Level::MoveDecrement() {
  --moves;
  // A full but wrong board stays open: the player lifts a piece, lays another, and the check runs
  // again.
  if (moves > 0 || locked) return;
  if (!CheckTaskComplete()) return;
  // Locked before the particles start, so that Cell refuses presses while they play.
  locked = true;
  SudokuGameController* game = _gameController.get();
  if (!game) return;
  game->StartRoutine([self = engine::Ref<SudokuGameController>(game)]() -> engine::Task<void> {
    co_await self->PlayParticle();
    // The controller may be gone after the wait, so the reference is tested before use.
    if (self) self->CurrentLevelCompleted();
  });
}

// The pointer leads into rows, so it holds only while those vectors are not resized.
CellConstructor* Level::GetCell(int id) {
  for (Row& row : rows)
    if (CellConstructor* c = row.FindCell(id)) return c;
  return nullptr;
}

void Level::DisableLevel() {
  if (levelParentObject) levelParentObject->SetActive(false);
}

void Level::EnableLevel() {
  if (levelParentObject) levelParentObject->SetActive(true);
}

Board* Level::GetBoard() const { return board.get(); }

// The row check comes first and turns down empty squares; the column check looks only for repeats.
bool Level::CheckTaskComplete() { return CheckHorizontal() && CheckVertical() && CheckGroup(); }

bool Level::CheckHorizontal() const {
  for (const Row& row : rows) {
    std::set<CellTypeEnum> seen;
    for (const CellConstructor& c : row.cells)
      if (c.type == CellTypeEnum::Placeholder || !seen.insert(c.type).second) return false;
  }
  return true;
}

bool Level::CheckVertical() const {
  const size_t n = rows.size();
  for (size_t i = 0; i < n; ++i) {
    std::set<CellTypeEnum> seen;
    // Counts on a square board, where row i is as long as there are rows.
    const size_t height = i < rows.size() ? rows[i].cells.size() : 0;
    for (size_t j = 0; j < height && j < n; ++j) {
      if (i >= rows[j].cells.size()) return false;  // a short row cannot hold the column
      if (!seen.insert(rows[j].cells[i].type).second) return false;
    }
  }
  return true;
}

bool Level::CheckGroup() const {
  const size_t n = rows.size();
  // The side of a block is the root of the row count: 4 rows give 2, 9 give 3. Rounding keeps a
  // root slightly below a whole number from losing one.
  const auto c = static_cast<size_t>(std::lround(std::sqrt(static_cast<double>(n))));
  if (c == 0) return true;
  for (size_t blockRow = 0; blockRow < c; ++blockRow)
    for (size_t blockColumn = 0; blockColumn < c; ++blockColumn) {
      std::set<CellTypeEnum> seen;
      // With side 2, block row 1 and block column 0 cover rows 2 and 3, columns 0 and 1.
      for (size_t r = blockRow * c; r < (blockRow + 1) * c; ++r)
        for (size_t col = blockColumn * c; col < (blockColumn + 1) * c; ++col) {
          // A block reaching past the board fails it: 3 rows round to side 2, and the lower blocks
          // would need a fourth row.
          if (r >= n || col >= rows[r].cells.size()) return false;
          const CellTypeEnum t = rows[r].cells[col].type;
          if (t == CellTypeEnum::Placeholder || !seen.insert(t).second) return false;
        }
    }
  return true;
}

void CellConstructor::Reflect(engine::Reflector<CellConstructor>& r) {
  // The ID is left out because Init numbers the squares itself.
  r.Field("type", &CellConstructor::type).Field("position", &CellConstructor::position);
}

void Row::Reflect(engine::Reflector<Row>& r) { r.Field("cells", &Row::cells); }

void Level::Reflect(engine::Reflector<Level>& r) {
  // Only the layout is listed; Init sets moves, locked and the object references.
  r.Field("boardPosition", &Level::boardPosition).Field("rows", &Level::rows).Field("inputObjects", &Level::inputObjects);
}

}  // namespace games::scene::sudoku
