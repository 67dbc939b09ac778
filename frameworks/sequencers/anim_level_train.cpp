/*
 * Moves an object in from `_fromMove` to its placed position on level start, and on by `_toMove`
 * on level end, each after its own delay. All target positions rest on `_initialPosition`,
 * recorded when the helper is first built. For example, an object placed at x = 2 with a
 * `_fromMove` of -10 starts at -8 and rides to 2; a `_toMove` of 10 then takes it to 12.
 */
#include "frameworks/sequencers/anim_level_train.h"

#include "engine/core/transform.h"
#include "frameworks/sequencers/level_delays.h"
#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(AnimLevelTrain)

utility::Animate& AnimLevelTrain::Anim() {
  if (!_anim) {
    _anim = std::make_unique<utility::Animate>(this, false);
    _collider = GetComponent<engine::Collider2D>();
    // Recorded on first use, before any offset is written, because a level event may come earlier
    // than Awake. Recorded after a move, it would shift the point the object rides to.
    _initialPosition = transform()->position();
  }
  return *_anim;
}

void AnimLevelTrain::Awake() {
  Anim();
  if (_randomizeStartDelay) _startDelay = VariedDelay(_startDelay);
  if (_randomizeEndDelay) _endDelay = VariedDelay(_endDelay);
}

void AnimLevelTrain::OnLevelStart() {
  if (!_onStart) return;
  // Anim() is evaluated before the argument, so `_initialPosition` is already filled in when the
  // offset is added.
  Anim().SetPosition(_initialPosition + _fromMove);
  // With fading the object waits out the delay invisible; without it, it stands in view at the
  // offset position.
  if (_colorFading) Anim().SetColor(0.0f);
  if (_collider) _collider->setEnabled(false);
  engine::Ref<AnimLevelTrain> self(this);
  utility::Timeout::Set(this, _startDelay, [self] {
    if (!self) return;
    self->Anim().Move(self->_initialPosition, self->_startDuration);
    if (self->_colorFading) self->Anim().Colorize(1.0f, self->_startDuration);
    // The collider returns as the ride starts, not when it ends, so the object can be hit while it
    // rolls in.
    if (self->_collider) self->_collider->setEnabled(true);
  });
}

void AnimLevelTrain::OnLevelEnd() {
  if (!_onEnd) return;
  if (_collider) _collider->setEnabled(false);
  engine::Ref<AnimLevelTrain> self(this);
  utility::Timeout::Set(this, _endDelay, [self] {
    if (!self) return;
    self->Anim().MoveAdd(self->_toMove, self->_endDuration);
    if (self->_colorFading) self->Anim().Colorize(0.0f, self->_endDuration);
    if (self->_collider) self->_collider->setEnabled(true);
  });
}

void AnimLevelTrain::Reflect(engine::Reflector<AnimLevelTrain>& r) {
  r.Field("_onStart", &AnimLevelTrain::_onStart)
      .Field("_startDelay", &AnimLevelTrain::_startDelay)
      .Field("_randomizeStartDelay", &AnimLevelTrain::_randomizeStartDelay)
      .Field("_startDuration", &AnimLevelTrain::_startDuration)
      .Field("_fromMove", &AnimLevelTrain::_fromMove)
      .Field("_onEnd", &AnimLevelTrain::_onEnd)
      .Field("_endDelay", &AnimLevelTrain::_endDelay)
      .Field("_randomizeEndDelay", &AnimLevelTrain::_randomizeEndDelay)
      .Field("_endDuration", &AnimLevelTrain::_endDuration)
      .Field("_toMove", &AnimLevelTrain::_toMove)
      .Field("_colorFading", &AnimLevelTrain::_colorFading);
}

}  // namespace frameworks::sequencers
