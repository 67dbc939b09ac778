/*
 * Registers the region component and reflects only its correct id; the carried id is runtime
 * state.
 */
#include "games/question/paint/set_color.h"

namespace games::question::paint {

KL_REGISTER(SetColor)

void SetColor::Reflect(engine::Reflector<SetColor>& r) { r.Field("correctColorId", &SetColor::correctColorId); }

}  // namespace games::question::paint
