#include "games/question/find_difference/click_event.h"

namespace games::question::find_difference {

KL_REGISTER(ClickEvent)

}  // namespace games::question::find_difference
