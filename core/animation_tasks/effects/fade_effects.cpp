/*
 * Fades a component in or out over the length of a curve, one step a frame. Both coroutines count
 * the remaining time down from the curve's last key and divide the curve's value by its end value;
 * fading out uses that ratio as alpha and fading in uses one minus it, so the same curve serves
 * both. The target is held by a Ref and tested before each write, because it can vanish between
 * frames. Time comes from the scaled game clock, so a frame time of zero holds the fade where it
 * is.
 */
#include "core/animation_tasks/effects/fade_effects.h"

#include <stdexcept>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"

namespace core::animation_tasks::effects {
namespace {

// The rich-text UI label is shown or hidden, never faded.
bool HasRichTextLabel(const engine::Component& c) {
  const auto* text = c.GetComponent<engine::Text>();
  return text != nullptr && text->supportRichText;
}

// Writes alpha to the UI element renderer when the run found one, else to the material colour.
void WriteAlpha(engine::Component& c, const engine::Ref<engine::CanvasRenderer>& ui, bool useUi, float alpha) {
  if (useUi) {
    ui->SetAlpha(alpha);
    return;
  }
  auto* renderer = c.GetComponent<engine::Renderer>();
  // Thrown at the first write, when the object has already been activated.
  if (renderer == nullptr) throw std::runtime_error("fade target has neither a UI element renderer nor a renderer");
  renderer->materialColor.a = alpha;
}

// The curve should be 0 at time 0 and must not end on 0, its end value being the divisor. With an
// end value of 2, a curve value of 0.5 gives alpha 1 - 0.25 = 0.75.
engine::Task<void> RunFadeIn(std::shared_ptr<FadeIn::Args> a) {
  if (!a->animatedObject) co_return;
  a->animatedObject->gameObject()->SetActive(true);
  if (HasRichTextLabel(*a->animatedObject)) co_return;
  const engine::Ref<engine::CanvasRenderer> ui = a->animatedObject->GetComponent<engine::CanvasRenderer>();
  const bool useUi = static_cast<bool>(ui);
  // A copy, so the run does not depend on the arguments' curve after this point.
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  while (r > 0 && a->animatedObject) {
    // Taken off before the write, so the last step evaluates the curve at or just below 0: with
    // 0.01 left and a frame of 0.016 that is -0.006.
    r -= FrameTime();
    WriteAlpha(*a->animatedObject, ui, useUi, 1 - curve.Evaluate(r) / ends.endValue);
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunFadeOut(std::shared_ptr<FadeOut::Args> a) {
  if (!a->animatedObject) co_return;
  engine::GameObject* go = a->animatedObject->gameObject();
  go->SetActive(true);
  if (HasRichTextLabel(*a->animatedObject)) {
    // A rich-text label is hidden at once, without waiting for the curve's length.
    go->SetActive(false);
    co_return;
  }
  const engine::Ref<engine::CanvasRenderer> ui = a->animatedObject->GetComponent<engine::CanvasRenderer>();
  const bool useUi = static_cast<bool>(ui);
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float r = ends.endTime;
  while (true) {
    // Tested ahead of the next write, so the last alpha stays up for a frame before the object is
    // deactivated. A target destroyed meanwhile just ends the run.
    if (r <= 0) {
      if (a->animatedObject) a->animatedObject->gameObject()->SetActive(false);
      co_return;
    }
    if (!a->animatedObject) co_return;
    r -= FrameTime();
    WriteAlpha(*a->animatedObject, ui, useUi, curve.Evaluate(r) / ends.endValue);
    co_await engine::NextFrame();
  }
}

}  // namespace

FadeIn::FadeIn(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve)})) {}
// The coroutine gets its own shared_ptr, which keeps the arguments alive even if the task object
// is destroyed during the run.
engine::Task<void> FadeIn::RunTask() { return RunFadeIn(args_); }

FadeOut::FadeOut(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animatedObject), std::move(curve)})) {}
engine::Task<void> FadeOut::RunTask() { return RunFadeOut(args_); }

}  // namespace core::animation_tasks::effects
