/*
 * Disables the listed colliders together with the sprite renderers found beside them, and enables
 * both again through a Timeout. Awake collects the renderers before OnEnable may call Do.
 */
#include "games/tasks/additional/disable_for_time.h"

#include "engine/core/game_object.h"
#include "frameworks/utility/timeout.h"

namespace games::tasks::additional {

KL_REGISTER(DisableForTime)

void DisableForTime::Awake() {
  _sprites.clear();
  // A missing collider or renderer still adds an empty entry, which keeps _sprites in step with
  // objects.
  for (const auto& c : objects)
    _sprites.emplace_back(c ? c->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
}

void DisableForTime::OnEnable() {
  if (doOnEnable) Do();
}

void DisableForTime::Switch(bool on) {
  for (const auto& c : objects)
    if (c) c->setEnabled(on);
  for (const auto& s : _sprites)
    if (s) s->setEnabled(on);
}

void DisableForTime::Do() {
  if (objects.empty()) return;
  Switch(false);
  if (disableTime > 0)
    frameworks::utility::Timeout::Set(this, disableTime, [self = engine::Ref<DisableForTime>(this)] {
      if (self) self->Switch(true);
    });
}

void DisableForTime::Reflect(engine::Reflector<DisableForTime>& r) {
  r.Field("doOnEnable", &DisableForTime::doOnEnable);
  r.Field("objects", &DisableForTime::objects);
  r.Field("disableTime", &DisableForTime::disableTime);
  r.Method("Do", &DisableForTime::Do);
}

}  // namespace games::tasks::additional
