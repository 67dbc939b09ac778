/*
 * Turns, shakes or flips a transform along a curve. RunTask passes the argument block to a
 * coroutine, whose own shared pointer keeps it alive if the effect object goes first. The starting
 * angle or width is read once and every frame is worked out from it, so steps do not add up.
 */
#include "core/animation_tasks/effects/rotation_effects.h"

#include "core/animation_tasks/curve_util.h"
#include "core/animation_tasks/effects/motion_effects.h"
#include "engine/async/awaitables.h"

namespace core::animation_tasks::effects {
namespace {

using engine::Vector3;

// Adds curve value times angle to the starting z: with angle 90, a curve value of 0.5 puts the
// target 45 degrees past its start.
engine::Task<void> RunRotate(std::shared_ptr<AngleArgs> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 e0 = a->animatedObject->eulerAngles();
  const float angle = a->angle;
  while (r > 0 && a->animatedObject) {  // a target gone with its scene ends the turn
    r -= FrameTime();
    const float e = ends.endTime - r;
    a->animatedObject->setEulerAngles({e0.x, e0.y, e0.z + curve.Evaluate(e) * angle});
    co_await engine::NextFrame();
  }
}

// Multiplies the curve read forwards by the curve read backwards, so a curve starting at 0 calms
// the wobble at both ends. Two readings of 0.5 turn an angle of 10 into 2.5 degrees.
engine::Task<void> RunShakeRotate(std::shared_ptr<AngleArgs> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 e0 = a->animatedObject->eulerAngles();
  const float angle = a->angle;
  int i = 0;
  while (r > 0 && a->animatedObject) {  // a target gone with its scene ends the turn
    r -= FrameTime();
    const float e = ends.endTime - r;
    // Counts frames, not time, so the wobble's pace follows the frame rate.
    if (++i == 6) i = 0;
    const float z = e0.z + ShakeSign(i) * angle * curve.Evaluate(e) * curve.Evaluate(r);
    a->animatedObject->setEulerAngles({e0.x, e0.y, z});
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunTurn(std::shared_ptr<AngleArgs> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  const float T = ends.endTime;
  float t = ends.firstTime;
  const float x0 = a->animatedObject->localScale().x;
  while (t < 2 * T && a->animatedObject) {
    t += FrameTime();
    Vector3 s = a->animatedObject->localScale();
    // The curve is read backwards up to T, then forwards: with T 0.5, t 0.2 reads it at 0.3 and t
    // 0.7 at 0.2. A curve rising from 0 thus closes the width and opens it again.
    s.x = t <= T ? x0 * curve.Evaluate(T - t) : x0 * curve.Evaluate(t - T);
    a->animatedObject->setLocalScale(s);
    co_await engine::NextFrame();
  }
}

}  // namespace

Rotate::Rotate(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve, float angle)
    : args_(std::make_shared<AngleArgs>(AngleArgs{std::move(animatedObject), std::move(curve), angle})) {}
engine::Task<void> Rotate::RunTask() { return RunRotate(args_); }

ShakeRotate::ShakeRotate(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve,
                         float angle)
    : args_(std::make_shared<AngleArgs>(AngleArgs{std::move(animatedObject), std::move(curve), angle})) {}
engine::Task<void> ShakeRotate::RunTask() { return RunShakeRotate(args_); }

Turn::Turn(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<AngleArgs>(AngleArgs{std::move(animatedObject), std::move(curve), 0})) {}
engine::Task<void> Turn::RunTask() { return RunTurn(args_); }

}  // namespace core::animation_tasks::effects
