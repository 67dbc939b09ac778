/*
 * Registers the hoverable difference component and exposes its id to reflection.
 */
#include "games/question/find_difference/click_event.h"

namespace games::question::find_difference {

KL_REGISTER(ClickEvent)

void ClickEvent::Reflect(engine::Reflector<ClickEvent>& r) { r.Field("id", &ClickEvent::id); }

}  // namespace games::question::find_difference
