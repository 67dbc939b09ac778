/*
 * Moves a transform along a straight line, along an arc, or back and forth around its place,
 * following a curve frame by frame. Each coroutine reads the start position and the curve once,
 * then counts the remaining time down from the curve's last key and stops if the target
 * disappears. Unlike the fades, these use the curve's value without dividing by its end value, so
 * a curve from 0 to 1 is what makes a motion begin at the start and finish at the destination.
 */
#include "core/animation_tasks/effects/motion_effects.h"

#include <algorithm>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"

namespace core::animation_tasks::effects {
namespace {

using engine::Vector2;
using engine::Vector3;

engine::Task<void> RunMove(std::shared_ptr<Move::Args> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector2 p0(a->animatedObject->position());  // a target gone at set-up faults here
  const Vector2 dest = a->destPos;
  while (r > 0 && a->animatedObject) {
    r -= FrameTime();
    // The curve is read backwards, as the share of the way still to go: from x = 0 to 10, a value
    // of 0.25 gives 10 - 10 * 0.25 = 7.5.
    const Vector2 p = dest - (dest - p0) * curve.Evaluate(r);
    // Works in the plane: z becomes 0 whatever it was at the start.
    a->animatedObject->setPosition({p.x, p.y, 0});
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunJump(std::shared_ptr<Jump::Args> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  const float T = ends.endTime;
  float r = T;
  const Vector3 p0 = a->animatedObject->position();
  const Vector3 dest = a->destPos;
  // For travel towards +x this is (0, -1) once normalised, and the position subtracts it, so a
  // positive height bends the path upwards; for travel towards -x it bends downwards.
  Vector3 n(dest.y - p0.y, p0.x - dest.x, 0);  // right of the travel
  const float len = glm::length(n);
  // With start and destination at the same x and y there is no direction, and dividing by the zero
  // length would give NaN.
  n = len > 0 ? n / len : Vector3(0);
  const float height = a->height;
  while (r > 0 && a->animatedObject) {  // a target gone with its scene ends the jump
    const float e = T - r;
    const float ce = curve.Evaluate(e);
    // The sideways part multiplies the curve read forwards and backwards, so it vanishes at both
    // ends of a 0-to-1 curve. Where both values are 0.5 it is a quarter of the height.
    a->animatedObject->setPosition(p0 + (dest - p0) * ce - n * (height * curve.Evaluate(r) * ce));
    // Reduced after the write, unlike in RunMove, so the first frame still shows elapsed time 0.
    r -= FrameTime();
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunShaking(std::shared_ptr<Shaking::Args> a) {
  if (!a->animatedObject) co_return;
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 p0 = a->animatedObject->position();
  const float len = glm::length(a->shakingVector);
  // Normalises the shared arguments in place; a repeated run finds a unit vector and keeps it. A
  // zero vector is left alone and gives no shake.
  if (len > 0) a->shakingVector /= len;
  const Vector2 v = a->shakingVector;
  const float force = a->force;
  int i = 0;
  while (true) {
    if (r <= 0) {
      // The steps below add to the current position and need not cancel out, so the start position
      // is put back at the end.
      if (a->animatedObject) a->animatedObject->setPosition(p0);
      co_return;
    }
    if (!a->animatedObject) co_return;
    const float dt = FrameTime();
    r -= dt;
    if (++i == 6) i = 0;
    const float c = curve.Evaluate(r);
    // Zero where the curve is 0 or 1 and largest, 0.5, halfway, so the shake swells and dies away.
    // A curve value of 0.8 gives 0.2; with force 100 and a frame of 0.02 s the step is 0.4 units.
    const float m = std::min(c, 1 - c);
    a->animatedObject->setPosition(a->animatedObject->position() + ShakeSign(i) * force * dt * m * Vector3(v.x, v.y, 0));
    co_await engine::NextFrame();
  }
}

}  // namespace

Move::Move(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve, engine::Vector2 destPos)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve), destPos})) {}
engine::Task<void> Move::RunTask() { return RunMove(args_); }

Jump::Jump(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve,
           engine::Vector3 destPos, float height)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve), destPos, height})) {}
engine::Task<void> Jump::RunTask() { return RunJump(args_); }

Shaking::Shaking(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve,
                 engine::Vector2 shakingVector, float force)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve), shakingVector, force})) {}
engine::Task<void> Shaking::RunTask() { return RunShaking(args_); }

}  // namespace core::animation_tasks::effects
