/*
 * Provides awaitable scale, fade, move, jump and rotate animations, plus two immediate setters for
 * objects of varying type. Speed is progress per second, so a speed of 2 takes about half a
 * second. Fades, moves, jumps and rotations capture their start when called and pass a small apply
 * function to ByFixedSteps, which does the timing. The scale animations have loops of their own
 * and step once a frame. The animations end quietly when their object disappears midway.
 */
#include "frameworks/utility/animation_utility.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_mesh_3d.h"

namespace frameworks::utility {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Task;
using engine::Vector3;

namespace {

float FixedStep() { return static_cast<float>(engine::Time::fixedDeltaTime()); }
float FrameStep() { return static_cast<float>(engine::Time::deltaTime()); }

// The fade target chosen once at the call: a world text on the object, else the material colour.
struct FadeTarget {
  Ref<engine::Renderer> renderer;
  Ref<engine::TextMesh3D> text;
  // Only the renderer is tested; the text is looked up from it and is optional.
  bool Alive() const { return static_cast<bool>(renderer); }
  Color Get() const { return text ? text->color : renderer->materialColor; }
  void Set(const Color& c) const {
    if (text) text->color = c;
    else renderer->materialColor = c;
  }
};

// An already finished task, for functions that are not coroutines themselves but must still return
// something to await.
Task<void> Done() { co_return; }

// Advances by the fixed step times `speed` through `curve` (ease in-out when none) and hands the
// curve's value to `apply` once per fixed step, the last time at the end; stops quietly once
// `alive` fails.
template <class Alive, class Apply>
Task<void> ByFixedSteps(float speed, AnimationUtility::OptCurve curve, Alive alive, Apply apply) {
  float p = 0;
  for (;;) {
    // Tested again after each wait, because the object can be destroyed in between and apply uses
    // it without a check.
    if (!alive()) co_return;
    // Progress moves before the first apply, so the start value itself is not written. If a step
    // adds 0.25, the curve is read at 0.25, 0.5, 0.75 and 1.
    p = std::min(1.0f, p + FixedStep() * speed);
    if (!curve) curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    apply(curve->Evaluate(p));
    co_await engine::NextFixedStep();
    // Stands after the wait, so the awaiting caller resumes one fixed step after the final value
    // was applied.
    if (p >= 1) co_return;
  }
}

Task<void> Fade(Ref<engine::Renderer> renderer, float speed, AnimationUtility::OptCurve curve, float fromAlpha,
                float toAlpha) {
  if (!renderer) {
    engine::Log::Error("AnimationUtility: fade of a renderer that does not exist.");
    return Done();
  }
  FadeTarget target{renderer, renderer->GetComponent<engine::TextMesh3D>()};
  // Takes the current red, green and blue but the given alpha, so a fade ignores the transparency
  // the object had before. Since these colours are captured once, a tint changed during the fade
  // is overwritten at the next step.
  const Color start = target.Get().WithAlpha(fromAlpha);
  const Color end = start.WithAlpha(toAlpha);
  return ByFixedSteps(
      speed, std::move(curve), [target] { return target.Alive(); },
      [target, start, end](float raw) {
        const float v = std::clamp(raw, 0.0f, 1.0f);
        target.Set({start.r + (end.r - start.r) * v, start.g + (end.g - start.g) * v,
                    start.b + (end.b - start.b) * v, start.a + (end.a - start.a) * v});
      });
}

// DeltaAngle gives the signed shortest turn. From 350 to 10 it is 20, so v = 0.5 yields 360 and
// the object does not swing back through 180.
float ShortestLerp(float from, float to, float v) { return from + engine::DeltaAngle(from, to) * v; }

}  // namespace

Task<void> AnimationUtility::ScaleIn(Ref<GameObject> obj, float speed, OptCurve curve, float maxScale,
                                     float initialScale) {
  float p = 0;
  for (;;) {
    if (!obj) co_return;
    p = std::min(1.0f, p + FixedStep() * speed);
    // The curve yields the scale itself, not a fraction. A curve from the caller therefore
    // replaces both initialScale and maxScale, which only shape this default.
    if (!curve) curve = AnimationCurve::EaseInOut(0, initialScale, 1, maxScale);
    const float v = curve->Evaluate(p);
    obj->transform()->setLocalScale({v, v, 1});
    co_await engine::NextFrame();
    if (p >= 1) co_return;
  }
}

Task<void> AnimationUtility::ScaleOut(Ref<GameObject> obj, float speed, OptCurve curve, float initialScale) {
  // Progress runs from 1 down to 0, so the curve is read backwards and its value at time 0 is the
  // final scale. With steps of 0.25 it is read at 0.75, 0.5, 0.25 and 0.
  float p = 1;
  for (;;) {
    if (!obj) co_return;
    p = std::max(0.0f, p - FrameStep() * speed);
    if (!curve) curve = AnimationCurve::EaseInOut(0, 0, 1, initialScale);
    const float v = curve->Evaluate(p);
    obj->transform()->setLocalScale({v, v, 1});
    co_await engine::NextFrame();
    if (p <= 0) co_return;
  }
}

Task<void> AnimationUtility::FadeIn(Ref<engine::Renderer> renderer, float speed, OptCurve curve) {
  return Fade(std::move(renderer), speed, std::move(curve), 0, 1);
}

Task<void> AnimationUtility::FadeOut(Ref<engine::Renderer> renderer, float speed, OptCurve curve) {
  return Fade(std::move(renderer), speed, std::move(curve), 1, 0);
}

Task<void> AnimationUtility::MoveTo(Ref<GameObject> obj, Vector3 target, float speed, OptCurve curve) {
  if (!obj) {
    engine::Log::Error("AnimationUtility.MoveTo: the object does not exist.");
    return Done();
  }
  // Read at the call and in local coordinates, so the target is relative to the parent too.
  const Vector3 start = obj->transform()->localPosition();
  return ByFixedSteps(
      speed, std::move(curve), [obj] { return static_cast<bool>(obj); },
      [obj, start, target](float raw) {
        obj->transform()->setLocalPosition(start + (target - start) * std::clamp(raw, 0.0f, 1.0f));
      });
}

Task<void> AnimationUtility::JumpTo(Ref<GameObject> obj, Vector3 target, float jumpHeight, float speed,
                                    OptCurve curve) {
  if (!obj) {
    engine::Log::Error("AnimationUtility.JumpTo: the object does not exist.");
    return Done();
  }
  const Vector3 start = obj->transform()->localPosition();
  return ByFixedSteps(
      speed, std::move(curve), [obj] { return static_cast<bool>(obj); },
      [obj, start, target, jumpHeight](float v) {
        Vector3 pos = start + (target - start) * std::clamp(v, 0.0f, 1.0f);
        // Adds a parabola on top of the straight path. It is zero at v = 0 and v = 1 and peaks at
        // jumpHeight: for a height of 2, v = 0.25 adds 1.5 and v = 0.5 adds 2.
        pos.y += 4 * jumpHeight * v * (1 - v);
        obj->transform()->setLocalPosition(pos);
      });
}

Task<void> AnimationUtility::Rotate(Ref<GameObject> obj, Vector3 targetRotation, float speed, OptCurve curve) {
  if (!obj) {
    engine::Log::Error("AnimationUtility.Rotate: the object does not exist.");
    return Done();
  }
  const Vector3 start = obj->transform()->localEulerAngles();
  return ByFixedSteps(
      speed, std::move(curve), [obj] { return static_cast<bool>(obj); },
      [obj, start, targetRotation](float raw) {
        const float v = std::clamp(raw, 0.0f, 1.0f);
        obj->transform()->setLocalEulerAngles({ShortestLerp(start.x, targetRotation.x, v),
                                               ShortestLerp(start.y, targetRotation.y, v),
                                               ShortestLerp(start.z, targetRotation.z, v)});
      });
}

// Swings between the starting angles and the target until the object is gone, so awaiting it
// blocks the caller for that long. The start is captured once, which keeps errors from adding up
// over many swings. The curve is copied into each leg because the next one needs it again.
Task<void> AnimationUtility::RotateLoop(Ref<GameObject> obj, Vector3 targetRotation, float speed, OptCurve curve) {
  if (!obj) co_return;
  const Vector3 start = obj->transform()->localEulerAngles();
  for (;;) {
    if (!obj) co_return;
    co_await Rotate(obj, targetRotation, speed, curve);
    // The object may vanish during the first leg, and calling Rotate on it then would log an
    // error.
    if (!obj) co_return;
    co_await Rotate(obj, start, speed, curve);
  }
}

void AnimReferenceUtility::ChangeTransparency(engine::Object* object, float transparency) {
  // Tries the types in turn and changes only alpha. A null object fails all the casts and ends in
  // the error branch.
  if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(object)) {
    sr->color = sr->color.WithAlpha(transparency);
  } else if (auto* g = dynamic_cast<engine::Graphic*>(object)) {
    g->color = g->color.WithAlpha(transparency);
  } else if (auto* t = dynamic_cast<engine::TextMesh3D*>(object)) {
    t->color = t->color.WithAlpha(transparency);
  } else {
    engine::Log::Error("The object does not contain Color property.");
  }
}

void AnimReferenceUtility::ChangeScale(engine::Object* object, float scale) {
  engine::Transform* t = nullptr;
  if (auto* c = dynamic_cast<engine::Component*>(object)) t = c->transform();
  else if (auto* g = dynamic_cast<GameObject*>(object)) t = g->transform();
  // The null test comes first, so a null object never reaches IsDestroyed.
  if (t == nullptr || object->IsDestroyed()) {
    engine::Log::Error("The object does not contain Transform property.");
    return;
  }
  t->setLocalScale({scale, scale, 1});
}

}  // namespace frameworks::utility
