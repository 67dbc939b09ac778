/*
 * Shrinks the bird to almost nothing in Awake, then Tweet plays a bounce-curve scale animation
 * from that size.
 */
#include "games/tasks/clock/clock_bird.h"

namespace games::tasks::clock {

KL_REGISTER(ClockBird)

void ClockBird::Awake() {
  _anim.emplace(this, true);
  _anim->SetScale(0.001f);
}

void ClockBird::Tweet() {
  if (_anim) _anim->Scale(0.001f, 1.f, 1.5f, _anim->BounceCurve());
}

}  // namespace games::tasks::clock
