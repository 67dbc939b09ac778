/*
 * Runs move, rotate, scale and colour tweens for one transform, with an independent channel for
 * each. A tween call stores end values, duration and curve in the shared State, then Start moves
 * the channel's run number on and launches RunChannel on the host component. That routine adds up
 * frame time, evaluates the curve and lets State::Apply write the result. Routines hold the State
 * by shared pointer, so a tween can outlive its Animate. Setters such as SetPosition stop their
 * channel first, or the routine would overwrite the value on a later frame.
 */
#include "frameworks/utility/animate.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/text_mesh_3d.h"

namespace frameworks::utility {

using engine::AnimationCurve;
using engine::Color;
using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;

namespace {

// Must equal the number of Channel enumerators, because their values index the per-channel arrays
// in State.
constexpr int kChannels = 4;

AnimationCurve MakeDefaultCurve() { return AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}}); }
AnimationCurve MakeSpringCurve() { return AnimationCurve({{0, 0, 0, 0.5f}, {0.75f, 1, -0.5f, -0.5f}, {1, 1, 0, 0}}); }
// Returns to 0 at time 1, so a tween with this curve finishes on its from value: a scale from 1 to
// 1.2 reaches 1.2 halfway and is back at 1 at the end.
AnimationCurve MakeBounceCurve() { return AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}); }

}  // namespace

struct Animate::State {
  engine::Ref<engine::Component> behaviour;
  engine::Ref<engine::Transform> transform;
  std::optional<AnimateColor> color;
  bool isLocal = true;
  float defaultDuration = 0.5f;
  AnimationCurve defaultCurve;
  AnimationCurve springCurve;
  AnimationCurve bounceCurve;

  Vector3 moveFrom{0}, moveArc{0}, moveTo{0};
  bool moveIsArc = false;
  Vector3 rotateFrom{0}, rotateTo{0};
  // Last angles written by the rotate channel or SetRotation, or read on first use. Empty until
  // then.
  std::optional<Vector3> rotateRotation;
  // scaleScale is the local scale captured at construction and the unit for the relative Scale
  // calls. It stays fixed while scaleFrom and scaleTo change with each tween.
  Vector3 scaleFrom{0}, scaleTo{0}, scaleScale{1};
  // colorColor is the last colour set through this object, or the one found at construction.
  // Colorize calls without a from colour start there and do not read the target again.
  Color colorFrom, colorTo, colorColor;

  std::array<float, kChannels> duration{};
  std::array<AnimationCurve, kChannels> curve;
  std::array<bool, kChannels> started{};
  // A routine runs while its run number is the channel's current one; a newer start or a
  // stop moves the number on, so the old routine ends at its next resume without writing.
  std::array<uint64_t, kChannels> run{};

  Vector3 Position() const {
    return isLocal ? transform->localPosition() : transform->position();
  }
  void SetPosition(const Vector3& p) const {
    if (isLocal) transform->setLocalPosition(p);
    else transform->setPosition(p);
  }
  Vector3 Euler() const { return isLocal ? transform->localEulerAngles() : transform->eulerAngles(); }
  void SetEuler(const Vector3& e) const {
    if (isLocal) transform->setLocalEulerAngles(e);
    else transform->setEulerAngles(e);
  }
  Vector3 CachedRotation() {
    // Keeping the angles avoids reading them back from the transform, which may report an
    // equivalent but different set. With the cache, repeated RotateAdd calls can count past 360.
    if (!rotateRotation) rotateRotation = Euler();
    return *rotateRotation;
  }

  // Writes the channel's value at curve value v; false when the channel cannot go on.
  bool Apply(int ch, float v) {
    switch (static_cast<Channel>(ch)) {
      case Channel::Move: {
        // Move and Rotate clamp the curve value, so a curve that overshoots is held at the end
        // point. Scale and Color pass it on unclamped and do show the overshoot.
        float t = std::clamp(v, 0.0f, 1.0f);
        if (moveIsArc) {
          // Quadratic Bezier built from two nested interpolations. The arc point pulls the path
          // but is not reached: with y of 0, 4 and 0 for from, arc and to, t = 0.5 gives a = 2 and
          // b = 2, so the object passes at y = 2.
          Vector3 a = moveFrom + (moveArc - moveFrom) * t;
          Vector3 b = moveArc + (moveTo - moveArc) * t;
          SetPosition(a + (b - a) * t);
        } else {
          SetPosition(moveFrom + (moveTo - moveFrom) * t);
        }
        return true;
      }
      case Channel::Rotate: {
        float t = std::clamp(v, 0.0f, 1.0f);
        // The cache takes the raw interpolated angles, so the next Rotate or RotateAdd continues
        // from exactly what was written here.
        rotateRotation = rotateFrom + (rotateTo - rotateFrom) * t;
        SetEuler(*rotateRotation);
        return true;
      }
      case Channel::Scale:
        transform->setLocalScale(scaleFrom + (scaleTo - scaleFrom) * v);
        return true;
      case Channel::Color: {
        Color c{colorFrom.r + (colorTo.r - colorFrom.r) * v, colorFrom.g + (colorTo.g - colorFrom.g) * v,
                colorFrom.b + (colorTo.b - colorFrom.b) * v, colorFrom.a + (colorTo.a - colorFrom.a) * v};
        colorColor = c;
        // False when the object has neither sprite nor text, which makes RunChannel end the tween.
        // colorColor has been updated by then all the same.
        return color && color->Set(c);
      }
    }
    return false;
  }
};

namespace {

engine::Task<void> RunChannel(std::shared_ptr<Animate::State> s, int ch, uint64_t run) {
  float elapsed = 0;
  // A duration of zero or less becomes one frame, so the first step already reaches the end value.
  if (s->duration[ch] <= 0) s->duration[ch] = static_cast<float>(engine::Time::deltaTime());
  for (;;) {
    // Checked on each pass, since the transform can be destroyed while the routine waits for the
    // next frame.
    if (!s->transform) {
      s->started[ch] = false;
      co_return;
    }
    const float duration = s->duration[ch];
    if (duration <= 0) {
      // No frame time yet (outside a frame): a zero-length tween still lands on its end.
      s->Apply(ch, s->curve[ch].Evaluate(1));
      s->started[ch] = false;
      co_return;
    }
    // Reached one frame after the final write, so IsBusy stays true for that extra frame. With a
    // duration of 0.5 and frames of 0.25, the values at 0.5 and 1 are written on two passes and
    // the third frees the channel.
    if (elapsed >= duration) {
      s->started[ch] = false;
      co_return;
    }
    // Capping at duration makes the last evaluation land exactly on curve time 1, whatever the
    // frame length. The lower bound keeps the curve time from going negative.
    elapsed = std::max(0.0f, std::min(elapsed + static_cast<float>(engine::Time::deltaTime()), duration));
    if (!s->Apply(ch, s->curve[ch].Evaluate(elapsed / duration))) {
      s->started[ch] = false;
      co_return;
    }
    co_await engine::NextFrame();
    // Must come before anything touches started: after a replacement that flag belongs to the
    // newer run, and clearing it here would report a busy channel as free.
    if (s->run[ch] != run) co_return;
  }
}

}  // namespace

// --- AnimateColor ---

Animate::AnimateColor::AnimateColor(engine::GameObject* owner) {
  // Without an owner both references stay empty, so Get returns the clear colour and Set returns
  // false.
  if (owner == nullptr) return;
  _sprite = owner->GetComponent<engine::SpriteRenderer>();
  _text = owner->GetComponent<engine::TextMesh3D>();
}

Color Animate::AnimateColor::Get() const {
  if (auto* s = _sprite.get()) return s->color;
  if (auto* t = _text.get()) return t->color;
  return Color::clear();
}

bool Animate::AnimateColor::Set(const Color& c) const {
  if (auto* s = _sprite.get()) {
    s->color = c;
    return true;
  }
  if (auto* t = _text.get()) {
    t->color = c;
    return true;
  }
  return false;
}

// --- construction ---

Animate::Animate(engine::Component* host, bool local) : Animate(host, host != nullptr ? host->transform() : nullptr) {
  // Set after the delegated constructor, which always chooses local coordinates.
  s_->isLocal = local;
}

Animate::Animate(engine::Component* host, engine::Transform* transform) : s_(std::make_shared<State>()) {
  s_->behaviour = host;
  s_->transform = transform;
  s_->isLocal = true;
  // The object remains usable after this error: position reads return zero and Start returns
  // without launching anything.
  if (host == nullptr || transform == nullptr) engine::Log::Error("Animate: no host component or transform; tweens will not run.");
  if (transform != nullptr) {
    s_->scaleScale = transform->localScale();
    s_->color.emplace(transform->gameObject());
    s_->colorColor = s_->color->Get();
  }
  s_->defaultDuration = 0.5f;
  s_->defaultCurve = MakeDefaultCurve();
  s_->springCurve = MakeSpringCurve();
  s_->bounceCurve = MakeBounceCurve();
}

AnimationCurve& Animate::SpringCurve() { return s_->springCurve; }
AnimationCurve& Animate::BounceCurve() { return s_->bounceCurve; }
const AnimationCurve& Animate::DefaultCurve() const { return s_->defaultCurve; }
float Animate::DefaultDuration() const { return s_->defaultDuration; }

Vector3 Animate::TransformPosition() const { return s_->transform ? s_->Position() : Vector3(0); }
// Writes the transform without stopping the move channel, so a running move overwrites it at its
// next step. SetPosition is the variant that stops it.
void Animate::setTransformPosition(const Vector3& p) {
  if (s_->transform) s_->SetPosition(p);
}
Vector3 Animate::TransformRotation() const { return s_->transform ? s_->Euler() : Vector3(0); }
// Leaves the cached angles alone. Once the cache is filled, a following Rotate without a from
// value still starts from the cache.
void Animate::setTransformRotation(const Vector3& e) {
  if (s_->transform) s_->SetEuler(e);
}
// A filled cache is returned even after the transform is gone. Zero is the answer only when there
// is neither.
Vector3 Animate::Rotation() { return s_->transform || s_->rotateRotation ? s_->CachedRotation() : Vector3(0); }
void Animate::setRotationCache(const Vector3& e) { s_->rotateRotation = e; }

bool Animate::IsBusy(Channel ch) const { return s_->started[static_cast<int>(ch)]; }

// --- channel control ---

void Animate::Start(Channel channel) {
  const int ch = static_cast<int>(channel);
  engine::Transform* t = s_->transform.get();
  // An inactive object refuses the start, but the values stored by the caller remain, so a later
  // call without arguments can play them.
  if (t == nullptr || !t->gameObject()->activeInHierarchy()) return;
  engine::Component* host = s_->behaviour.get();
  if (host == nullptr) {
    engine::Log::Error("Animate: the host component is gone; the tween does not run.");
    return;
  }
  // Replacing a busy channel: the old routine stops where it is.
  const uint64_t run = ++s_->run[ch];
  s_->started[ch] = true;
  auto s = s_;
  // The flag is raised before the launch and taken back if the host refuses the routine, otherwise
  // the channel would look busy with nothing running.
  if (!host->StartRoutine([s, ch, run]() { return RunChannel(s, ch, run); })) s_->started[ch] = false;
}

void Animate::Stop(Channel channel) {
  const int ch = static_cast<int>(channel);
  // An idle channel has no routine to cancel, so its run number can stay.
  if (!s_->started[ch]) return;
  s_->started[ch] = false;
  ++s_->run[ch];
}

void Animate::StopAll() {
  for (Channel c : {Channel::Move, Channel::Rotate, Channel::Scale, Channel::Color}) Stop(c);
}

// Stores everything before calling Start, because the routine reads its values from State. A
// missing duration or curve falls back to the defaults. The other three channel setters follow the
// same order.
void Animate::SetMove(Vector3 from, Vector3 to, OptFloat duration, OptCurve curve) {
  constexpr int ch = static_cast<int>(Channel::Move);
  s_->moveIsArc = false;
  s_->moveFrom = from;
  s_->moveTo = to;
  s_->duration[ch] = duration.value_or(s_->defaultDuration);
  s_->curve[ch] = curve ? std::move(*curve) : s_->defaultCurve;
  Start(Channel::Move);
}

void Animate::SetRotate(Vector3 from, Vector3 to, OptFloat duration, OptCurve curve) {
  constexpr int ch = static_cast<int>(Channel::Rotate);
  s_->rotateFrom = from;
  s_->rotateTo = to;
  s_->duration[ch] = duration.value_or(s_->defaultDuration);
  s_->curve[ch] = curve ? std::move(*curve) : s_->defaultCurve;
  Start(Channel::Rotate);
}

void Animate::SetScaleTween(Vector3 from, Vector3 to, OptFloat duration, OptCurve curve) {
  constexpr int ch = static_cast<int>(Channel::Scale);
  s_->scaleFrom = from;
  s_->scaleTo = to;
  s_->duration[ch] = duration.value_or(s_->defaultDuration);
  s_->curve[ch] = curve ? std::move(*curve) : s_->defaultCurve;
  Start(Channel::Scale);
}

void Animate::SetColorTween(Color from, Color to, OptFloat duration, OptCurve curve) {
  constexpr int ch = static_cast<int>(Channel::Color);
  s_->colorFrom = from;
  s_->colorTo = to;
  s_->duration[ch] = duration.value_or(s_->defaultDuration);
  s_->curve[ch] = curve ? std::move(*curve) : s_->defaultCurve;
  Start(Channel::Color);
}

// --- move ---

void Animate::Move(Vector3 to, OptFloat d, OptCurve c) { SetMove(TransformPosition(), to, d, std::move(c)); }
void Animate::Move(Vector3 from, Vector3 to, OptFloat d, OptCurve c) { SetMove(from, to, d, std::move(c)); }
void Animate::Move(Vector2 to, OptFloat d, OptCurve c) {
  // A 2D target keeps the current depth, so the object does not change its distance from the
  // camera plane.
  Vector3 cur = TransformPosition();
  SetMove(cur, Vector3(to.x, to.y, cur.z), d, std::move(c));
}
void Animate::Move(Vector2 from, Vector2 to, OptFloat d, OptCurve c) {
  const float z = TransformPosition().z;
  SetMove(Vector3(from.x, from.y, z), Vector3(to.x, to.y, z), d, std::move(c));
}
void Animate::MoveAdd(Vector3 add, OptFloat d, OptCurve c) {
  Vector3 cur = TransformPosition();
  SetMove(cur, cur + add, d, std::move(c));
}
void Animate::MoveAdd(Vector2 add, OptFloat d, OptCurve c) { MoveAdd(Vector3(add.x, add.y, 0), d, std::move(c)); }
void Animate::MoveArc(Vector3 from, Vector3 arc, Vector3 to, OptFloat d, OptCurve c) {
  constexpr int ch = static_cast<int>(Channel::Move);
  s_->moveIsArc = true;
  s_->moveFrom = from;
  s_->moveArc = arc;
  s_->moveTo = to;
  s_->duration[ch] = d.value_or(s_->defaultDuration);
  s_->curve[ch] = c ? std::move(*c) : s_->defaultCurve;
  Start(Channel::Move);
}
// Replays the stored end points, duration and curve as a straight line. If no move was ever set,
// the duration is still 0 and RunChannel treats it as a single frame.
void Animate::Move() {
  s_->moveIsArc = false;
  Start(Channel::Move);
}
void Animate::MoveArc() {
  s_->moveIsArc = true;
  Start(Channel::Move);
}

// --- rotate ---

void Animate::Rotate(Vector3 to, OptFloat d, OptCurve c) { SetRotate(Rotation(), to, d, std::move(c)); }
void Animate::Rotate(Vector3 from, Vector3 to, OptFloat d, OptCurve c) { SetRotate(from, to, d, std::move(c)); }
void Animate::Rotate(float to, OptFloat d, OptCurve c) {
  Vector3 r = Rotation();
  SetRotate(r, Vector3(r.x, r.y, to), d, std::move(c));
}
void Animate::Rotate(float from, float to, float d, OptCurve c) {
  Vector3 r = Rotation();
  SetRotate(Vector3(r.x, r.y, from), Vector3(r.x, r.y, to), d, std::move(c));
}
void Animate::RotateAdd(Vector3 add, OptFloat d, OptCurve c) {
  Vector3 r = Rotation();
  SetRotate(r, r + add, d, std::move(c));
}
void Animate::RotateAdd(float add, OptFloat d, OptCurve c) { RotateAdd(Vector3(0, 0, add), d, std::move(c)); }
void Animate::Rotate() { Start(Channel::Rotate); }

// --- scale ---

void Animate::Scale(Vector3 to, OptFloat d, OptCurve c) {
  // The start is the actual current scale, while the target is a multiple of the captured one.
  // With a captured scale of 2 and a current scale of 1, Scale(1.5f) runs from 1 to 3.
  Vector3 cur = s_->transform ? s_->transform->localScale() : Vector3(1);
  SetScaleTween(cur, to * s_->scaleScale, d, std::move(c));
}
void Animate::Scale(float to, OptFloat d, OptCurve c) { Scale(Vector3(to), d, std::move(c)); }
void Animate::Scale(Vector3 from, Vector3 to, OptFloat d, OptCurve c) {
  SetScaleTween(from * s_->scaleScale, to * s_->scaleScale, d, std::move(c));
}
void Animate::Scale(float from, float to, float d, OptCurve c) { Scale(Vector3(from), Vector3(to), d, std::move(c)); }
void Animate::Scale() { Start(Channel::Scale); }

// --- colour ---

void Animate::Colorize(Color to, OptFloat d, OptCurve c) { SetColorTween(s_->colorColor, to, d, std::move(c)); }
void Animate::Colorize(Color from, Color to, OptFloat d, OptCurve c) { SetColorTween(from, to, d, std::move(c)); }
// Animates alpha alone: both ends share the red, green and blue of colorColor.
void Animate::Colorize(float to, OptFloat d, OptCurve c) {
  SetColorTween(s_->colorColor, s_->colorColor.WithAlpha(to), d, std::move(c));
}
void Animate::Colorize(float from, float to, float d, OptCurve c) {
  SetColorTween(s_->colorColor.WithAlpha(from), s_->colorColor.WithAlpha(to), d, std::move(c));
}
void Animate::Colorize() { Start(Channel::Color); }

// --- immediate ---

void Animate::SetPosition(Vector3 value) {
  Stop(Channel::Move);
  setTransformPosition(value);
}
void Animate::SetPosition(Vector2 value) { SetPosition(Vector3(value.x, value.y, TransformPosition().z)); }
void Animate::SetPositionZ(float z) {
  // The running move keeps going, at the new depth.
  s_->moveFrom.z = z;
  s_->moveTo.z = z;
  Vector3 p = TransformPosition();
  p.z = z;
  setTransformPosition(p);
}
void Animate::SetRotation(Vector3 value) {
  Stop(Channel::Rotate);
  // Updates the cache together with the transform, so the next relative rotation starts from this
  // value.
  s_->rotateRotation = value;
  if (s_->transform) s_->transform->setLocalEulerAngles(value);
}
void Animate::SetRotation(float z) {
  Vector3 r = Rotation();
  SetRotation(Vector3(r.x, r.y, z));
}
// Takes the value as an absolute local scale, unlike the float overload, which multiplies the
// captured scale.
void Animate::SetScale(Vector3 value) {
  Stop(Channel::Scale);
  if (s_->transform) s_->transform->setLocalScale(value);
}
void Animate::SetScale(float v) {
  // Zero is replaced by a tiny factor so that x and y never collapse completely. The captured z is
  // kept: with (2, 2, 1), a factor of 0.5 gives (1, 1, 1).
  if (v == 0) v = 0.001f;
  SetScale(Vector3(s_->scaleScale.x * v, s_->scaleScale.y * v, s_->scaleScale.z));
}
void Animate::SetColor(Color value) {
  Stop(Channel::Color);
  // Remembered even without a sprite or text, and used as the start of the next Colorize.
  s_->colorColor = value;
  if (s_->color) s_->color->Set(value);
}
void Animate::SetColor(float alpha) { SetColor(s_->colorColor.WithAlpha(alpha)); }
Color Animate::GetColor() const { return s_->color ? s_->color->Get() : Color::clear(); }

void Animate::SetVisible(bool visible) {
  if (!s_->color) return;
  // The sprite is switched directly, but a text is shown and hidden through the MeshRenderer
  // beside it. With neither present the call does nothing. SetOrder picks its target the same way.
  if (auto* sr = s_->color->sprite()) {
    sr->setEnabled(visible);
  } else if (auto* text = s_->color->text()) {
    if (auto* mr = text->GetComponent<engine::MeshRenderer>()) mr->setEnabled(visible);
  }
}

void Animate::SetOrder(int order) {
  if (!s_->color) return;
  if (auto* sr = s_->color->sprite()) {
    sr->sortingOrder = order;
  } else if (auto* text = s_->color->text()) {
    if (auto* mr = text->GetComponent<engine::MeshRenderer>()) mr->sortingOrder = order;
  }
}

}  // namespace frameworks::utility
