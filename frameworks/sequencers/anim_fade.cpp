/*
 * Tweens a cover's colour value between 1 (opaque) and 0, and switches the object off once it has
 * faded out. The tweening helper is built on first use, so In and Out do not depend on Awake
 * having run.
 */
#include "frameworks/sequencers/anim_fade.h"

#include "engine/core/game_object.h"
#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(AnimFade)

namespace {

const engine::AnimationCurve& Curve() {
  static const engine::AnimationCurve c = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  return c;
}

}  // namespace

utility::Animate& AnimFade::Anim() {
  if (!_anim) _anim = std::make_unique<utility::Animate>(this, true);
  return *_anim;
}

void AnimFade::Awake() { Anim().SetColor(1.0f); }

void AnimFade::In() {
  gameObject()->SetActive(true);
  Anim().Colorize(1.0f, duration, Curve());
}

void AnimFade::Out() {
  gameObject()->SetActive(true);
  Anim().Colorize(0.0f, duration, Curve());
  engine::Ref<AnimFade> self(this);
  // Switching off waits for the length of the tween, as doing it at once would cut the fade short.
  utility::Timeout::Set(this, duration, [self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

void AnimFade::Reflect(engine::Reflector<AnimFade>& r) { r.Field("duration", &AnimFade::duration); }

}  // namespace frameworks::sequencers
