/*
 * Waits for a delay after its level has ended, then activates the listed objects that still exist.
 */
#include "games/tasks/toolkit/on_level_complete.h"

#include "frameworks/utility/timeout.h"

namespace games::tasks {

KL_REGISTER(OnLevelComplete)

void OnLevelComplete::OnLevelEnd() {
  // With the defaults this fires 0.5 s after OnLevelEnd, halfway through the 1 s before LevelTask
  // hides the level.
  frameworks::utility::Timeout::Set(this, delay, [self = engine::Ref<OnLevelComplete>(this)] {
    if (!self) return;
    for (const auto& g : self->enable)
      if (g) g->SetActive(true);
  });
}

void OnLevelComplete::Reflect(engine::Reflector<OnLevelComplete>& r) {
  r.Field("delay", &OnLevelComplete::delay);
  r.Field("enable", &OnLevelComplete::enable);
}

}  // namespace games::tasks
