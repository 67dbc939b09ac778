/*
 * Runs colour changes over time: opacity for a group, or a blend between two colours for one
 * sprite. RunTask passes the shared arguments to a coroutine, which stores the default curve in
 * them if none was given, then writes colours once a frame. Handles are resolved anew after each
 * wait, because a scene change can remove their objects.
 */
#include "core/animation_tasks/sequence/fade.h"

#include <vector>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace core::animation_tasks::sequence {
namespace {

engine::Task<void> RunFade(std::shared_ptr<Fade::Args> a) {
  if (!a->curve) a->curve = DefaultCurve();
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = ends.firstTime;
  if (!a->parent) co_return;
  engine::GameObject* root = a->parent->gameObject();
  // The group is fixed here: sprites and images added under the parent later are not faded.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  for (auto* s : root->GetComponentsInChildren<engine::SpriteRenderer>()) sprites.emplace_back(s);
  std::vector<engine::Ref<engine::Image>> images;
  for (auto* i : root->GetComponentsInChildren<engine::Image>()) images.emplace_back(i);
  const bool in = a->fadeInOut == Mode::In;
  while (timer < ends.endTime) {
    timer += FrameTime();
    if (!a->parent) co_return;
    const float c = curve.Evaluate(timer);
    for (const auto& s : sprites) {
      engine::SpriteRenderer* sr = s.get();
      // One lost member ends the fade for the whole group, leaving the others at the opacity they
      // had reached.
      if (!sr) co_return;
      sr->color.a = in ? c : 1 - c;
    }
    for (const auto& i : images) {
      engine::Image* im = i.get();
      if (!im) co_return;
      im->color.a = in ? c / ends.endValue : 1 - c / ends.endValue;
    }
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunSmoothColoring(std::shared_ptr<SmoothColoring::Args> a) {
  if (!a->curve) a->curve = DefaultCurve();
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = ends.firstTime;
  // The timer already starts at the first key's time, so this wait makes up for the part it skips.
  // The sprite keeps its own colour meanwhile.
  if (ends.firstTime > 0) co_await engine::WaitForSeconds(ends.firstTime);
  const engine::Color from = a->fromColor;
  const engine::Color to = a->toColor;
  const float v = ends.endValue;
  // The sprite may go with its scene while the colour runs: the task ends with it.
  while (timer < ends.endTime) {
    timer += FrameTime();
    const float c = curve.Evaluate(timer);
    // The two weights add up to 1: with v 2 and c 0.5 they are 0.75 and 0.25, so a red going from
    // 1 to 0 stands at 0.75.
    const float kf = (v - c) / v;
    const float kt = c / v;
    engine::SpriteRenderer* sprite = a->animObj.get();
    if (!sprite) co_return;
    sprite->color = {from.r * kf + to.r * kt, from.g * kf + to.g * kt, from.b * kf + to.b * kt,
                     from.a * kf + to.a * kt};
    co_await engine::NextFrame();
  }
  // The last step seldom falls exactly on the end time, so the target colour is written outright.
  // This also covers a curve with no time span, where the loop never runs.
  if (engine::SpriteRenderer* sprite = a->animObj.get()) sprite->color = to;
}

}  // namespace

Fade::Fade(engine::Ref<engine::Component> parent, Mode fadeInOut, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(parent), fadeInOut, std::move(curve)})) {}

engine::Task<void> Fade::RunTask() { return RunFade(args_); }

SmoothColoring::SmoothColoring(engine::Ref<engine::SpriteRenderer> animObj, engine::Color fromColor,
                               engine::Color toColor, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animObj), fromColor, toColor, std::move(curve)})) {}

engine::Task<void> SmoothColoring::RunTask() { return RunSmoothColoring(args_); }

}  // namespace core::animation_tasks::sequence
