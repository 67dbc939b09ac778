/*
 * Scales an object up from 0 on level start and back to 0 on level end, each after its own delay.
 * Both events turn the collider off at once and use chained timeouts for the rest, so the object
 * cannot be hit while it waits or changes size. The callbacks hold a handle to the component and
 * check it before touching anything.
 */
#include "frameworks/sequencers/anim_level_bubble.h"

#include "engine/core/game_object.h"
#include "frameworks/sequencers/level_delays.h"
#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(AnimLevelBubble)

utility::Animate& AnimLevelBubble::Anim() {
  if (!_anim) {
    _anim = std::make_unique<utility::Animate>(this, true);
    // Fetched together with the helper, so a level event that comes before Awake still finds the
    // collider.
    _collider = GetComponent<engine::Collider2D>();
  }
  return *_anim;
}

void AnimLevelBubble::Awake() {
  Anim();
  // The delay is varied once and stored, so later level starts reuse the same value instead of
  // drawing a new one.
  if (_randomizeStartDelay) _startDelay = VariedDelay(_startDelay);
  if (_randomizeEndDelay) _endDelay = VariedDelay(_endDelay);
}

void AnimLevelBubble::OnLevelStart() {
  if (!_onStart) return;
  // Applied before the delay, so the object is not seen at full size while it waits.
  Anim().SetScale(0.0f);
  if (_collider) _collider->setEnabled(false);
  engine::Ref<AnimLevelBubble> self(this);
  utility::Timeout::Set(this, _startDelay, [self] {
    if (!self) return;
    self->Anim().Scale(0.0f, 1.0f, self->_startDuration);
    if (self->_colorFading) self->Anim().Colorize(0.0f, 1.0f, self->_startDuration);
    // Started inside the first timeout, so the two times add up: a delay of 0.25 and a duration of
    // 0.5 bring the collider back after 0.75.
    utility::Timeout::Set(self.get(), self->_startDuration, [self] {
      if (self && self->_collider) self->_collider->setEnabled(true);
    });
  });
}

void AnimLevelBubble::OnLevelEnd() {
  if (!_onEnd) return;
  if (_collider) _collider->setEnabled(false);
  engine::Ref<AnimLevelBubble> self(this);
  utility::Timeout::Set(this, _endDelay, [self] {
    if (!self) return;
    self->Anim().Scale(0.0f, self->_endDuration);
    if (self->_colorFading) self->Anim().Colorize(0.0f, self->_endDuration);
    // An object without a collider stays shown at scale 0.
    if (self->_collider)
      utility::Timeout::Set(self.get(), self->_endDuration, [self] {
        if (self) self->gameObject()->SetActive(false);
      });
  });
}

void AnimLevelBubble::Reflect(engine::Reflector<AnimLevelBubble>& r) {
  r.Field("_onStart", &AnimLevelBubble::_onStart)
      .Field("_startDelay", &AnimLevelBubble::_startDelay)
      .Field("_randomizeStartDelay", &AnimLevelBubble::_randomizeStartDelay)
      .Field("_startDuration", &AnimLevelBubble::_startDuration)
      .Field("_onEnd", &AnimLevelBubble::_onEnd)
      .Field("_endDelay", &AnimLevelBubble::_endDelay)
      .Field("_randomizeEndDelay", &AnimLevelBubble::_randomizeEndDelay)
      .Field("_endDuration", &AnimLevelBubble::_endDuration)
      .Field("_colorFading", &AnimLevelBubble::_colorFading);
}

}  // namespace frameworks::sequencers
