#include "engine/events/event_trigger.h"

namespace engine {
KL_REGISTER(EventTrigger)
}  // namespace engine
