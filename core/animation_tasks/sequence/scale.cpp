/*
 * Scales a transform or a group over time, by a factor or towards a given scale. RunTask passes
 * the shared arguments to a coroutine that records the starting scales, multiplies or blends from
 * those records each frame, and may finish with a closing write. Handles are tested after each
 * wait, and losing the main target skips that closing write.
 */
#include "core/animation_tasks/sequence/scale.h"

#include <utility>
#include <vector>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"

namespace core::animation_tasks::sequence {
namespace {

using engine::Vector2;
using engine::Vector3;

engine::Task<void> RunScale(std::shared_ptr<Scale::Args> a) {
  if (!a->curve) a->curve = DefaultCurve();
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = ends.firstTime;
  // A missing parent is an error of the run (the handle throws).
  const engine::Ref<engine::Transform> parent = a->parent->transform();
  const Vector3 parentStart = parent->localScale();
  // Keeps each member's own starting scale, so that members of different sizes keep their
  // proportions and can be put back at the end.
  std::vector<std::pair<engine::Ref<engine::Transform>, Vector2>> group;
  for (auto* t : a->parent->gameObject()->GetComponentsInChildren<engine::Transform>()) {
    group.emplace_back(t, Vector2(t->localScale()));
  }
  const bool in = a->scaleInOut == Mode::In;
  const bool parentOnly = a->parentOnly;
  while (timer < ends.endTime) {
    timer += FrameTime();
    // Dividing by the end value makes the factor finish at 1 going in and 0 going out: a reading
    // of 0.5 on a curve ending at 2 gives 0.25 or 0.75.
    const float f = in ? curve.Evaluate(timer) / ends.endValue : 1 - curve.Evaluate(timer) / ends.endValue;
    if (!parent) co_return;  // gone with its scene: no end action
    if (parentOnly) {
      parent->setLocalScale(parentStart * f);
    } else {
      for (const auto& [t, s] : group)
        if (t) t->setLocalScale({s.x * f, s.y * f, 0});
    }
    co_await engine::NextFrame();
  }
  // After an Out run this brings the shrunken objects back to full size; without the flag they
  // stay as the last step left them.
  if (a->startScaleOnEnd && parent) {
    if (parentOnly) {
      parent->setLocalScale(parentStart);
    } else {
      for (const auto& [t, s] : group)
        if (t) t->setLocalScale({s.x, s.y, 0});
    }
  }
}

// Uses the curve value directly as a multiplier of the starting scale, so the curve's height
// matters: a value of 1.5 means one and a half times the start.
engine::Task<void> RunScaling(std::shared_ptr<Scaling::Args> a) {
  if (!a->curve) a->curve = DefaultCurve();
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = 0;
  const Vector3 start = a->animObj->localScale();
  while (timer < ends.endTime) {
    timer += FrameTime();
    if (!a->animObj) co_return;  // gone: no end action
    a->animObj->setLocalScale(start * curve.Evaluate(timer));
    co_await engine::NextFrame();
  }
  // Settles the scale exactly, since the last step usually reads the curve a little past its end
  // time.
  if (a->animObj) a->animObj->setLocalScale(a->startScaleOnEnd ? start : start * ends.endValue);
}

// Blends from the present scale to the target: from x 1 to x 3, k 0.25 gives 1.5. No default curve
// is filled in here.
engine::Task<void> RunToScale(std::shared_ptr<ToScale::Args> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = ends.firstTime;
  const engine::Ref<engine::Transform> t = a->component->transform();
  const Vector3 start = t->localScale();
  // The target's z is 0, so the starting z fades out along with the blend.
  const Vector3 target(a->scale.x, a->scale.y, 0);
  while (timer < ends.endTime) {
    timer += FrameTime();
    const float k = curve.Evaluate(timer) / ends.endValue;
    if (!t) co_return;
    t->setLocalScale(start * (1 - k) + target * k);
    co_await engine::NextFrame();
  }
  // Sets the target exactly, also when the curve spans no time and the loop is skipped.
  if (t) t->setLocalScale(target);
}

}  // namespace

Scale::Scale(engine::Ref<engine::Component> parent, bool parentOnly, bool startScaleOnEnd, Mode scaleInOut,
             std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(parent), parentOnly, startScaleOnEnd, scaleInOut, std::move(curve)})) {}
engine::Task<void> Scale::RunTask() { return RunScale(args_); }

Scaling::Scaling(engine::Ref<engine::Transform> animObj, bool startScaleOnEnd, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animObj), startScaleOnEnd, std::move(curve)})) {}
engine::Task<void> Scaling::RunTask() { return RunScaling(args_); }

ToScale::ToScale(engine::Ref<engine::Component> component, std::optional<engine::AnimationCurve> curve, engine::Vector2 scale)
    : args_(std::make_shared<Args>(Args{std::move(component), std::move(curve), scale})) {}
engine::Task<void> ToScale::RunTask() { return RunToScale(args_); }

}  // namespace core::animation_tasks::sequence
