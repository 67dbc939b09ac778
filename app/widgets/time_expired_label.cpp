/*
 * Awake publishes the label through Instance and looks up its animation once; Pop plays that
 * animation, or logs a warning when there is none.
 */
#include "app/widgets/time_expired_label.h"

#include "engine/core/log.h"

namespace app::widgets {

KL_REGISTER(TimeExpiredLabel)

void TimeExpiredLabel::Awake() {
  Instance = this;
  animation = GetComponent<engine::Animation>();
}

void TimeExpiredLabel::Pop() {
  if (animation)
    animation->Play();
  else
    engine::Log::Warningf("TimeExpiredLabel on {}: no animation to play", name());
}

void TimeExpiredLabel::Reflect(engine::Reflector<TimeExpiredLabel>& r) { r.Method("Pop", &TimeExpiredLabel::Pop); }

}  // namespace app::widgets
