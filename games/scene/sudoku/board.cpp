#include "games/scene/sudoku/board.h"

namespace games::scene::sudoku {

KL_REGISTER(Board)

}  // namespace games::scene::sudoku
