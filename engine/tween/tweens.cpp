/*
 * Creates tweens and steps them once per frame from a LateUpdate hook. Each factory builds a state
 * whose setup closure captures the start value and whose apply closure writes the eased one, then
 * passes it to Launch, which adds it to one shared list. Step advances the entries by scaled or
 * unscaled time and finishes those that reach their end. Finished tweens and those taken over by a
 * sequence are only flagged at first and leave the list at the end of a step, so readers of the
 * list must test both flags.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <exception>

#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

using State = detail::TweenState;

// The last seen frame and time serve only to notice that the clocks went backwards.
struct Manager {
  std::vector<std::shared_ptr<State>> active;
  bool hooked = false;
  int64_t lastFrame = -1;
  double lastTime = 0;
};

// Built on first use, so it does not depend on the order of static initialisation.
Manager& M() {
  static Manager m;
  return m;
}

// A restarted clock means a fresh engine: old tweens belong to dead objects.
void CheckGeneration() {
  Manager& m = M();
  const int64_t f = Time::frameCount();
  // Either clock running backwards is enough, for example frame 3 after frame 500. The old tweens
  // are dropped without callbacks.
  if (f < m.lastFrame || Time::unscaledTime() < m.lastTime) m.active.clear();
  m.lastFrame = f;
  m.lastTime = Time::unscaledTime();
}

void Step() {
  CheckGeneration();
  Manager& m = M();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // Callbacks may add tweens (appended, first stepped next frame) or kill any (flagged).
  const size_t n = m.active.size();
  for (size_t i = 0; i < n; ++i) {
    // Read by index and copied, because a callback that launches a tween can reallocate the vector
    // and invalidate a reference into it.
    std::shared_ptr<State> s = m.active[i];
    if (s->finished || s->inSequence || s->paused) continue;
    if (!s->TargetAlive()) {
      // Ends without OnComplete or OnKill, which might use the destroyed object; waiters are still
      // released.
      s->Finish(false, false);
      continue;
    }
    double dt = s->unscaled ? unscaled : scaled;
    if (s->delayElapsed < s->delay) {
      s->delayElapsed += dt;
      if (s->delayElapsed < s->delay) continue;
      // Time left over from the delay goes into the tween: a delay of 0.1 with frames of 0.06 ends
      // at 0.12, so 0.02 is played in this frame.
      dt = s->delayElapsed - s->delay;
    }
    s->elapsed += dt;
    const double total = s->TotalDuration();
    try {
      // Capped at the total so that a long frame does not overshoot. An exception from a getter or
      // setter stops this tween only, and the others go on.
      s->Goto(std::min(s->elapsed, total));
    } catch (const std::exception& e) {
      Log::Errorf("tween stopped: {}", e.what());
      s->Finish(false, false);
      continue;
    }
    // The tolerance avoids an extra frame caused by rounding. Finish places the end value again,
    // so a setter can be called twice in the last frame. A tween of zero length gets here on its
    // first step.
    if (s->elapsed + 1e-6 >= total) s->Finish(true);
  }
  // Removal waits until after the loop, so the indexes above stay valid.
  std::erase_if(m.active, [](const std::shared_ptr<State>& s) { return s->finished || s->inSequence; });
}

// Not clamped: Back and Elastic eases and Incremental loops need values beyond both ends.
template <class T>
T Lerp(const T& a, const T& b, float e) {
  return a + (b - a) * e;
}
template <>
Color Lerp(const Color& a, const Color& b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// A tween of `duration` that dies with `target` when one is given.
std::shared_ptr<State> NewState(double duration, Object* target) {
  auto s = std::make_shared<State>();
  s->duration = std::max(0.0, duration);
  if (target) {
    s->target = Ref<Object>(target);
    s->hasTarget = true;
  }
  return s;
}

template <class T>
Tween MakeTo(std::function<T()> get, std::function<void(T)> set, T end, double duration, Object* target) {
  auto s = NewState(duration, target);
  // Shared because setup writes the start value and the separate apply closure reads it.
  auto start = std::make_shared<T>();
  s->setup = [get, start]() { *start = get(); };
  // The loop index shifts the range by whole steps: from 0 to 10, an Incremental tween in loop 2
  // at e = 0.5 sets 25. For other loop types the index is 0.
  s->apply = [set, start, end](float e, int loop) { set(Lerp(*start, end, e + static_cast<float>(loop))); };
  return Tweens::Launch(s);
}

// The closures dereference this handle without a test of their own; they rely on TargetAlive being
// checked before Goto runs.
Ref<Transform> Handle(Transform* t) { return Ref<Transform>(t); }

// Returns a finished tween that is not launched, so chained setters still work, awaiting it
// returns at once and a sequence refuses it.
Tween Missing(const char* what) {
  Log::Errorf("{} tween without a transform", what);
  auto s = std::make_shared<State>();
  s->finished = true;
  return Tween(s);
}

// FastBeyond360 takes the end angles as given, so 0 to 720 makes two full turns. Otherwise the end
// is the start plus DeltaAngle on each axis.
Vector3 EulerEnd(const Vector3& start, const Vector3& end, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360) return end;
  return {start.x + DeltaAngle(start.x, end.x), start.y + DeltaAngle(start.y, end.y),
          start.z + DeltaAngle(start.z, end.z)};
}

enum class Channel { Position, Scale, Rotation };

Vector3 Read(Transform& t, Channel c) {
  switch (c) {
    case Channel::Position: return t.localPosition();
    case Channel::Scale: return t.localScale();
    case Channel::Rotation: return t.localEulerAngles();
  }
  return {};
}

void Write(Transform& t, Channel c, const Vector3& v) {
  switch (c) {
    case Channel::Position: t.setLocalPosition(v); break;
    case Channel::Scale: t.setLocalScale(v); break;
    case Channel::Rotation: t.setLocalEulerAngles(v); break;
  }
}

// An offset function of linear time added to the start value of a channel.
Tween Offset(Transform* t, Channel c, double duration, std::function<Vector3(float)> offsetAt,
             std::function<void()> prepare = nullptr) {
  auto ref = Handle(t);
  auto s = NewState(duration, t);
  // Replaces the OutQuad default, since the offset functions shape their own motion over time.
  s->ease = Ease::Linear;
  auto start = std::make_shared<Vector3>();
  s->setup = [ref, c, start, prepare]() {
    *start = Read(*ref, c);
    if (prepare) prepare();
  };
  // Writes start plus offset and not a change to the current value, so errors do not build up and
  // a zero offset restores the start. Other writes to the same channel are overwritten while this
  // runs. The loop index is ignored.
  s->apply = [ref, c, start, offsetAt](float e, int) { Write(*ref, c, *start + offsetAt(e)); };
  return Tweens::Launch(s);
}

// Swings through vibrato half waves that fade out linearly, with elasticity scaling the swings to
// the opposite side. With vibrato 3, elasticity 0.5 and e = 0.5 the sine is -1, so the offset is
// 0.5 * -0.5 = -0.25 of the punch. The fade reaches 0 at e = 1, which returns the channel to its
// start.
Tween Punch(Transform* t, Channel c, Vector3 punch, double duration, int vibrato, float elasticity) {
  if (!t) return Missing("punch");
  const float vib = static_cast<float>(std::max(vibrato, 1));
  const float el = std::clamp(elasticity, 0.0f, 1.0f);
  return Offset(t, c, duration, [punch, vib, el](float e) {
    const float w = std::sin(3.14159265f * vib * e);
    return punch * ((1 - e) * (w >= 0 ? w : w * el));
  });
}

Tween Shake(Transform* t, Channel c, double duration, Vector3 strength, int vibrato) {
  if (!t) return Missing("shake");
  auto points = std::make_shared<std::vector<Vector3>>();
  // Vibrato counts segments per second, with at least two in all: 10 over 0.5 s gives 5 segments
  // and 6 points.
  const int n = std::max(2, static_cast<int>(std::round(std::max(vibrato, 1) * std::max(duration, 0.0))));
  auto prepare = [points, n, strength]() {
    // The first and last points are zero, so the shake begins and ends at the start value. The
    // points are drawn when the tween first runs, and its loops reuse them.
    points->assign(1, Vector3(0));
    for (int k = 1; k < n; ++k) {
      // With 5 segments the random points shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
      const float fade = 1.0f - static_cast<float>(k) / n;
      points->push_back(Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)) *
                        strength * fade);
    }
    points->push_back(Vector3(0));
  };
  return Offset(t, c, duration, [points](float e) {
    if (points->size() < 2) return Vector3(0);
    const float x = e * static_cast<float>(points->size() - 1);
    // At e = 1, x is the last index and i + 1 would pass the end; the cap selects the last segment
    // at fraction 1.
    const size_t i = std::min(static_cast<size_t>(x), points->size() - 2);
    return Lerp((*points)[i], (*points)[i + 1], x - static_cast<float>(i));
  }, prepare);
}

}  // namespace

Tween Tweens::Launch(std::shared_ptr<State> s) {
  Manager& m = M();
  // Registered on the first launch only; a second hook would step each tween twice per frame.
  if (!m.hooked) {
    m.hooked = true;
    FrameHooks::Add(FramePhase::LateUpdate, Step);
  }
  // Must come before the push, or a clock restart noticed later would drop the new tween along
  // with the old ones.
  CheckGeneration();
  m.active.push_back(s);
  return Tween(std::move(s));
}

// The getter runs once, when the tween first runs, and the setter each time a value is placed.
// Without a target nothing ends the tween when captured objects die, so the caller must keep them
// alive or kill it.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, double duration, Object* target) {
  return MakeTo<float>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, double duration,
                 Object* target) {
  return MakeTo<Vector2>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, double duration,
                 Object* target) {
  return MakeTo<Vector3>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration,
                 Object* target) {
  return MakeTo<Color>(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::Move(Transform* t, Vector3 end, double duration) {
  if (!t) return Missing("move");
  auto r = Handle(t);
  // Passing t as the target ends the tween once the transform is destroyed.
  return To([r] { return r->position(); }, [r](Vector3 v) { r->setPosition(v); }, end, duration, t);
}

Tween Tweens::LocalMove(Transform* t, Vector3 end, double duration) {
  if (!t) return Missing("move");
  auto r = Handle(t);
  return To([r] { return r->localPosition(); }, [r](Vector3 v) { r->setLocalPosition(v); }, end, duration, t);
}

Tween Tweens::Scale(Transform* t, Vector3 end, double duration) {
  if (!t) return Missing("scale");
  auto r = Handle(t);
  return To([r] { return r->localScale(); }, [r](Vector3 v) { r->setLocalScale(v); }, end, duration, t);
}

// Scales the three axes alike; the overload it calls handles a null transform.
Tween Tweens::Scale(Transform* t, float end, double duration) { return Scale(t, Vector3(end), duration); }

namespace {
Tween EulerTween(Transform* t, Vector3 end, double duration, RotateMode mode, bool world) {
  if (!t) return Missing("rotate");
  auto r = Handle(t);
  auto s = NewState(duration, t);
  auto from = std::make_shared<Vector3>();
  // The end angles depend on the start angles, so they too are worked out only when the tween
  // first runs.
  auto to = std::make_shared<Vector3>();
  s->setup = [r, from, to, end, mode, world]() {
    *from = world ? r->eulerAngles() : r->localEulerAngles();
    *to = EulerEnd(*from, end, mode);
  };
  s->apply = [r, from, to, world](float e, int loop) {
    // Adding the loop index makes Incremental loops keep turning from where the last one ended.
    const Vector3 v = *from + (*to - *from) * (e + static_cast<float>(loop));
    if (world) r->setEulerAngles(v);
    else r->setLocalEulerAngles(v);
  };
  return Tweens::Launch(s);
}

// Interpolates along the arc between two orientations, so unlike the Euler version it cannot make
// several turns, and Incremental loops do not add up.
Tween QuatTween(Transform* t, Quaternion end, double duration, bool world) {
  if (!t) return Missing("rotate");
  auto r = Handle(t);
  auto s = NewState(duration, t);
  auto from = std::make_shared<Quaternion>();
  s->setup = [r, from, world]() { *from = world ? r->rotation() : r->localRotation(); };
  s->apply = [r, from, end, world](float e, int) {
    const Quaternion q = glm::slerp(*from, end, e);
    if (world) r->setRotation(q);
    else r->setLocalRotation(q);
  };
  return Tweens::Launch(s);
}
}  // namespace

Tween Tweens::Rotate(Transform* t, Vector3 e, double d, RotateMode m) { return EulerTween(t, e, d, m, true); }
Tween Tweens::LocalRotate(Transform* t, Vector3 e, double d, RotateMode m) { return EulerTween(t, e, d, m, false); }
Tween Tweens::RotateQuaternion(Transform* t, Quaternion q, double d) { return QuatTween(t, q, d, true); }
Tween Tweens::LocalRotateQuaternion(Transform* t, Quaternion q, double d) { return QuatTween(t, q, d, false); }

// Punches and shakes act on the local position, scale or Euler angles, whereas Move, Rotate, Jump
// and Path work in world space.
Tween Tweens::PunchPosition(Transform* t, Vector3 p, double d, int v, float el) {
  return Punch(t, Channel::Position, p, d, v, el);
}
Tween Tweens::PunchScale(Transform* t, Vector3 p, double d, int v, float el) { return Punch(t, Channel::Scale, p, d, v, el); }
Tween Tweens::PunchRotation(Transform* t, Vector3 p, double d, int v, float el) {
  return Punch(t, Channel::Rotation, p, d, v, el);
}
Tween Tweens::ShakePosition(Transform* t, double d, Vector3 s, int v) { return Shake(t, Channel::Position, d, s, v); }
Tween Tweens::ShakeScale(Transform* t, double d, Vector3 s, int v) { return Shake(t, Channel::Scale, d, s, v); }
Tween Tweens::ShakeRotation(Transform* t, double d, Vector3 s, int v) { return Shake(t, Channel::Rotation, d, s, v); }

Tween Tweens::Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, double duration) {
  if (!t) return Missing("jump");
  auto r = Handle(t);
  auto s = NewState(duration, t);
  s->ease = Ease::Linear;
  auto from = std::make_shared<Vector3>();
  // At least one hop, so a count of zero or less still gives an arc.
  const float jumps = static_cast<float>(std::max(numJumps, 1));
  s->setup = [r, from]() { *from = r->position(); };
  s->apply = [r, from, end, jumpPower, jumps](float e, int) {
    Vector3 p = *from + (end - *from) * e;
    // u is the progress within the current hop, and 4u(1 - u) peaks at 1 halfway. With two jumps,
    // e = 0.25 gives u = 0.5 and the full jumpPower on top of the straight line.
    const float u = e * jumps - std::floor(e * jumps);
    if (e < 1) p.y += jumpPower * 4 * u * (1 - u);
    r->setPosition(p);
  };
  return Launch(s);
}

Tween Tweens::Path(Transform* t, std::vector<Vector3> points, double duration) {
  if (!t) return Missing("path");
  if (points.empty()) Log::Error("path tween without points stays in place");
  auto r = Handle(t);
  auto s = NewState(duration, t);
  s->ease = Ease::Linear;
  auto way = std::make_shared<std::vector<Vector3>>();
  auto lengths = std::make_shared<std::vector<float>>();  // cumulative
  s->setup = [r, way, lengths, points]() {
    // The position at the first run becomes the first waypoint, so the path joins on without a
    // jump.
    way->assign(1, r->position());
    way->insert(way->end(), points.begin(), points.end());
    lengths->assign(1, 0.0f);
    for (size_t i = 1; i < way->size(); ++i) lengths->push_back(lengths->back() + glm::length((*way)[i] - (*way)[i - 1]));
  };
  s->apply = [r, way, lengths](float e, int) {
    // With no points, or with all of them at the start position, there is no distance to cover and
    // the transform is left alone.
    if (way->size() < 2 || lengths->back() <= 0) return;
    // Distance and not point index drives the motion, so with linear ease the speed is even. The
    // clamp keeps overshooting eases on the path.
    const float d = std::clamp(e, 0.0f, 1.0f) * lengths->back();
    // Finds the segment that contains d, with the last one as the limit. For cumulative lengths 0,
    // 3, 4 and e = 0.875, d is 3.5, so i = 2 and u = 0.5.
    size_t i = 1;
    while (i + 1 < way->size() && (*lengths)[i] < d) ++i;
    const float seg = (*lengths)[i] - (*lengths)[i - 1];
    // Repeated points make a segment of zero length; u = 1 avoids dividing by it.
    const float u = seg > 0 ? (d - (*lengths)[i - 1]) / seg : 1;
    r->setPosition((*way)[i - 1] + ((*way)[i] - (*way)[i - 1]) * u);
  };
  return Launch(s);
}

// The sequence is live at once, so fill it before the next step: an empty one has zero length and
// would complete there.
Sequence Tweens::NewSequence() {
  auto s = std::make_shared<State>();
  s->isSequence = true;
  s->ease = Ease::Linear;
  Launch(s);
  return Sequence(s);
}

int Tweens::KillAll(bool complete) {
  CheckGeneration();
  // Tweens launched by callbacks are not in this copy, so they survive the call. Those killed by
  // callbacks are skipped by the flag test and not counted.
  auto list = M().active;  // callbacks may add or kill tweens
  int n = 0;
  for (auto& s : list)
    if (!s->finished && !s->inSequence) {
      s->Finish(complete);
      ++n;
    }
  return n;
}

// Tweens inside a sequence are skipped even when they match, and a sequence matches only if
// SetTarget gave it this object. The count covers just the tweens ended here.
int Tweens::Kill(Object* target, bool complete) {
  CheckGeneration();
  if (!target) return 0;
  auto list = M().active;
  int n = 0;
  for (auto& s : list)
    if (!s->finished && !s->inSequence && s->hasTarget && s->target.get() == target) {
      s->Finish(complete);
      ++n;
    }
  return n;
}

// Finished entries stay in the list until the next step, hence the count by flags and not by size.
size_t Tweens::ActiveCount() {
  CheckGeneration();
  size_t n = 0;
  for (auto& s : M().active)
    if (!s->finished && !s->inSequence) ++n;
  return n;
}

// Drops the tweens without running callbacks or waking waiters. The hooked flag stays set, so the
// next Launch does not add Step again.
void Tweens::Reset() {
  M().active.clear();
  M().lastFrame = -1;
  M().lastTime = 0;
}

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts without the previous one's state.
const bool kResetRegistered = (Runtime::AddResetHook([] { Tweens::Reset(); }), true);
}  // namespace
}  // namespace engine
