/*
 * Plays an object's entry in timed steps. Awake records the placed position, rotation and colour,
 * Start applies the entry state, and Entry tweens back to the recorded values after `_startDelay`.
 * With `_pingPong` set, WayBack is scheduled too. The collider stays off from Start until the
 * timer set in Entry runs out.
 */
#include "frameworks/sequencers/anim_in.h"

#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(AnimIn)

namespace {
// An exact zero marks an offset as unused, so that part of the transform is neither set nor
// tweened.
bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

void AnimIn::Awake() {
  _anim = std::make_unique<utility::Animate>(this, true);
  _collider = GetComponent<engine::Collider2D>();
  // Recorded before Start applies any offset; taken later, the offset would become part of the
  // target.
  _initialPosition = _anim->TransformPosition();
  _initialRotation = _anim->TransformRotation();
  _initialColor = _anim->GetColor();
}

void AnimIn::Start() {
  if (!IsZero(_fromMove)) _anim->SetPosition(_initialPosition + _fromMove);
  if (!IsZero(_fromRotate)) _anim->SetRotation(_initialRotation + _fromRotate);
  if (_fromScale != 1) _anim->SetScale(_fromScale);
  if (_colorize) _anim->SetColor(_fromColor);
  if (_collider) _collider->setEnabled(false);
  engine::Ref<AnimIn> self(this);
  utility::Timeout::Set(this, _startDelay, [self] {
    if (self) self->Entry();
  });
}

void AnimIn::Entry() {
  if (!IsZero(_fromMove)) _anim->Move(_initialPosition, _duration);
  if (!IsZero(_fromRotate)) _anim->Rotate(_initialRotation, _duration);
  // The target is a plain 1, since Awake records no scale; a `_fromScale` of 1 therefore means no
  // scaling.
  if (_fromScale != 1) _anim->Scale(1.0f, _duration, _anim->SpringCurve());
  if (_colorize) _anim->Colorize(_initialColor, _duration);
  engine::Ref<AnimIn> self(this);
  if (_pingPong)
    utility::Timeout::Set(this, _pingPongDelay, [self] {
      if (self) self->WayBack();
    });
  // Counted from the start of Entry. With a `_duration` of 1 and a `_pingPongDelay` of 0.5 this
  // gives 2 * 1 + 0.5 = 2.5, and without ping-pong just 1.
  utility::Timeout::Set(this, _pingPong ? 2 * _duration + _pingPongDelay : _duration, [self] {
    if (self && self->_collider) self->_collider->setEnabled(true);
  });
}

void AnimIn::WayBack() {
  if (!IsZero(_fromMove)) _anim->MoveAdd(_fromMove, _duration);
  if (!IsZero(_fromRotate)) _anim->RotateAdd(_fromRotate, _duration);
  if (_fromScale != 1) _anim->Scale(_fromScale, _duration, _anim->SpringCurve());
  if (_colorize) _anim->Colorize(_fromColor, _duration);
}

void AnimIn::Reflect(engine::Reflector<AnimIn>& r) {
  r.Field("_startDelay", &AnimIn::_startDelay)
      .Field("_fromMove", &AnimIn::_fromMove)
      .Field("_fromRotate", &AnimIn::_fromRotate)
      .Field("_fromScale", &AnimIn::_fromScale)
      .Field("_duration", &AnimIn::_duration)
      .Field("_colorize", &AnimIn::_colorize)
      .Field("_fromColor", &AnimIn::_fromColor)
      .Field("_pingPong", &AnimIn::_pingPong)
      .Field("_pingPongDelay", &AnimIn::_pingPongDelay);
}

}  // namespace frameworks::sequencers
