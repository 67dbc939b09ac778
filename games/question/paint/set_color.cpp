#include "games/question/paint/set_color.h"

namespace games::question::paint {

KL_REGISTER(SetColor)

}  // namespace games::question::paint
