/*
 * Registers the Board component and reflects where its rows go.
 */
#include "games/scene/sudoku/board.h"

namespace games::scene::sudoku {

KL_REGISTER(Board)

void Board::Reflect(engine::Reflector<Board>& r) { r.Field("cellsParent", &Board::cellsParent); }

}  // namespace games::scene::sudoku
