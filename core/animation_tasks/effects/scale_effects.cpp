/*
 * Animates the scale of a transform, or the drawn size of a sprite or UI rectangle, frame by frame
 * along a curve. RunTask hands the shared arguments to a coroutine that records the starting size,
 * then derives each frame from that record. Since the target can vanish during a wait, it is
 * tested again before each write. ScaleIn and ScaleOut also switch the object on and off, and both
 * leave it at the scale they found.
 */
#include "core/animation_tasks/effects/scale_effects.h"

#include <algorithm>
#include <stdexcept>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite_renderer.h"

namespace core::animation_tasks::effects {
namespace {

using engine::Vector2;
using engine::Vector3;

// The scale found at the start is the full size to grow to, so it must not be zero already. An
// empty target ends the run quietly.
engine::Task<void> RunScaleIn(std::shared_ptr<TransformCurveArgs> a) {
  if (!a->animatedObject) co_return;
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 s0 = a->animatedObject->localScale();
  // No wait lies between this and the first scale write, so with a positive end time the object is
  // not shown at full size first.
  a->animatedObject->gameObject()->SetActive(true);
  while (true) {
    // Reached one frame after the last sized step. r has usually run below zero by then, so the
    // exact starting scale is written back.
    if (r <= 0) {
      if (a->animatedObject) a->animatedObject->setLocalScale(s0);
      co_return;
    }
    if (!a->animatedObject) co_return;
    r -= FrameTime();
    // r runs down, so the curve is read from its end to its start: for a straight curve from 0 to
    // 1 over one second, r 0.25 gives three quarters of full size.
    a->animatedObject->setLocalScale(s0 * (1 - curve.Evaluate(r) / ends.endValue));
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunScaleOut(std::shared_ptr<TransformCurveArgs> a) {
  if (!a->animatedObject) co_return;
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 s0 = a->animatedObject->localScale();
  while (true) {
    if (r <= 0) {
      if (a->animatedObject) {
        // The full scale comes back in the same step that hides the object, so a later ScaleIn
        // finds the right size to grow to.
        a->animatedObject->setLocalScale(s0);
        a->animatedObject->gameObject()->SetActive(false);
      }
      co_return;
    }
    if (!a->animatedObject) co_return;
    r -= FrameTime();
    a->animatedObject->setLocalScale(s0 * (curve.Evaluate(r) / ends.endValue));
    co_await engine::NextFrame();
  }
}

// Swells and returns: the product of the forward and backward readings is the extra size. For a
// straight curve from 0 to 1 the peak is halfway, 1 + 0.5 * 0.5 = 1.25 times the start.
engine::Task<void> RunScaling(std::shared_ptr<TransformCurveArgs> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  const Vector3 s0 = a->animatedObject->localScale();
  while (r > 0) {
    r -= FrameTime();
    const float e = ends.endTime - r;
    if (!a->animatedObject) co_return;  // gone with its scene
    a->animatedObject->setLocalScale(s0 * (1 + curve.Evaluate(r) * curve.Evaluate(e)));
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunScaleTo(std::shared_ptr<ScaleTo::Args> a) {
  // Args holds a plain curve here, so it is wrapped only to go through the same call as the other
  // effects.
  const engine::AnimationCurve curve = RequireCurve(std::optional(a->animationCurve));
  const CurveEnds ends = ReadEnds(curve);
  float t = ends.firstTime;
  engine::Transform* tr = a->animatedObj->transform();
  // The raw pointer serves only until the first wait; after that this handle tells whether the
  // transform still exists.
  const engine::Ref<engine::Transform> target = tr;
  const Vector2 s0(tr->localScale());
  const Vector2 dest = a->targetScale;
  while (t < ends.endTime) {
    t += FrameTime();
    // The clamp cuts off any overshoot in the curve, so the scale stays between the start and the
    // target.
    const float k = std::clamp(curve.Evaluate(t) / ends.endValue, 0.0f, 1.0f);
    const Vector2 s = s0 + (dest - s0) * k;
    if (!target) co_return;  // gone with its scene
    target->setLocalScale({s.x, s.y, 0});
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunBounce(std::shared_ptr<Bounce::Args> a) {
  if (!a->animatedObject) co_return;
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  const engine::Ref<engine::SpriteRenderer> sprite = a->animatedObject->GetComponent<engine::SpriteRenderer>();
  engine::Ref<engine::RectTransform> rect;
  // A sprite renderer wins if there is one; otherwise the transform itself must be a UI rectangle,
  // or the run throws.
  if (!sprite) {
    rect = dynamic_cast<engine::RectTransform*>(a->animatedObject->transform());
    if (!rect) throw std::runtime_error("bounce target has neither a sprite renderer nor a UI rectangle");
  }
  const Vector2 s0 = sprite ? sprite->size() : rect->sizeDelta;
  const Vector2 dest = a->destScale;
  const float T = ends.endTime;
  float t = ends.firstTime;
  while (t < T) {
    t += FrameTime();
    // back falls from 2 to 1 along a curve rising from 0, and its cube pushes k past 1 on the way.
    // For a straight curve from 0 to 1 over one second, t 0.5 gives 0.5 * 1.5^3 = 1.69, well
    // beyond the target size, and t 1 gives exactly 1.
    const float back = curve.Evaluate(T - t) / ends.endValue + 1;
    const float k = curve.Evaluate(t) * back * back * back;
    if (!a->animatedObject) co_return;
    const Vector2 size = dest * k + s0 * (1 - k);
    if (sprite) {
      sprite->setSize(size);
    } else {
      rect->sizeDelta = size;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace

ScaleIn::ScaleIn(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<TransformCurveArgs>(TransformCurveArgs{std::move(animatedObject), std::move(curve)})) {}
engine::Task<void> ScaleIn::RunTask() { return RunScaleIn(args_); }

ScaleOut::ScaleOut(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<TransformCurveArgs>(TransformCurveArgs{std::move(animatedObject), std::move(curve)})) {}
engine::Task<void> ScaleOut::RunTask() { return RunScaleOut(args_); }

Scaling::Scaling(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<TransformCurveArgs>(TransformCurveArgs{std::move(animatedObject), std::move(curve)})) {}
engine::Task<void> Scaling::RunTask() { return RunScaling(args_); }

ScaleTo::ScaleTo(engine::Ref<engine::GameObject> animatedObj, engine::Vector2 targetScale,
                 std::optional<engine::AnimationCurve> animationCurve)
    : args_(std::make_shared<Args>(Args{std::move(animatedObj), targetScale,
                                        animationCurve ? std::move(*animationCurve) : DefaultCurve()})) {}
engine::Task<void> ScaleTo::RunTask() { return RunScaleTo(args_); }

Bounce::Bounce(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve,
               engine::Vector2 destScale)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve), destScale})) {}
engine::Task<void> Bounce::RunTask() { return RunBounce(args_); }

}  // namespace core::animation_tasks::effects
