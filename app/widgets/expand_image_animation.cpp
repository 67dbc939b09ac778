/*
 * Drives a rectangle's anchors and corner radius from one number, progress, that expanding raises
 * and contracting lowers once per frame. Expand and Contract first call Restart, so the earlier
 * loop stops and the new one goes on from the progress it left. Each step passes through Animate,
 * which applies the state and waits a frame. The side-screen variant also starts a contraction
 * from the shared click event while it is enabled.
 */
#include "app/widgets/expand_image_animation.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace app::widgets {

KL_REGISTER(ExpandImageAnimation)
KL_REGISTER(ExpandImageAnimationSideScreen)

Anchors Anchors::Lerp(const Anchors& a, const Anchors& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.Min + (b.Min - a.Min) * t, a.Max + (b.Max - a.Max) * t};
}

void ExpandImageAnimation::Start() {
  _modifier = GetComponent<engine::RoundedCorners>();
  _rect = dynamic_cast<engine::RectTransform*>(transform());
}

// Without the cancel, an expanding and a contracting loop could run together and pull progress
// both ways. The new source gives the next run a token that this cancel has not touched.
engine::CancellationToken ExpandImageAnimation::Restart() {
  _tokenSource.Cancel();
  _tokenSource = engine::CancellationSource();
  return _tokenSource.Token();
}

void ExpandImageAnimation::Expand() {
  auto token = Restart();
  StartRoutine([this, token]() { return ExpandAsync(token); });
}

void ExpandImageAnimation::Contract() {
  auto token = Restart();
  StartRoutine([this, token]() { return ContractAsync(token); });
}

engine::Task<void> ExpandImageAnimation::ExpandAsync(engine::CancellationToken token) {
  // The floor keeps an ExpandTime of zero from dividing by zero; such an animation lasts about a
  // millisecond.
  const float time = std::max(ExpandTime, 1e-3f);
  // The loop ends only once progress has passed 1. With ExpandTime 0.3 and 0.03 s frames each step
  // adds 0.1, so 0.95 becomes 1.05, is drawn as 1, and the loop stops. A cancelled loop wakes from
  // its frame wait and tests the token before it touches progress again.
  while (!token.IsCancellationRequested() && progress <= 1) {
    progress += static_cast<float>(engine::Time::deltaTime()) / time;
    co_await Animate(progress);
  }
}

engine::Task<void> ExpandImageAnimation::ContractAsync(engine::CancellationToken token) {
  const float time = std::max(ExpandTime, 1e-3f);
  while (!token.IsCancellationRequested() && progress >= 0) {
    progress -= static_cast<float>(engine::Time::deltaTime()) / time;
    co_await Animate(progress);
  }
}

void ExpandImageAnimation::Apply(float t) {
  if (engine::RectTransform* rt = _rect.get()) {
    Anchors a = anchors.LerpBlock(t);
    rt->anchorMin = a.Min;
    rt->anchorMax = a.Max;
    // Zeroing the offset leaves the position to the anchors alone.
    rt->anchoredPosition = {0, 0};
  }
  if (engine::RoundedCorners* m = _modifier.get()) {
    // The anchors are clamped inside Lerp, but the radius is computed here and needs its own clamp
    // against overshoot. Radii 10 and 40 at t = 0.5 give 25.
    float c = std::clamp(t, 0.0f, 1.0f);
    m->radius = static_cast<float>(uniform.StartRadius) + static_cast<float>(uniform.EndRadius - uniform.StartRadius) * c;
  }
}

engine::Task<void> ExpandImageAnimation::Animate(float t) {
  Apply(t);
  co_await engine::NextFrame();
}

void ExpandImageAnimationSideScreen::OnEnable() {
  engine::Ref<ExpandImageAnimationSideScreen> self(this);
  clickHandler_ = world::input_camera::TouchReader::Click().Add([self](world::input_camera::InputData touch) {
    if (ExpandImageAnimationSideScreen* me = self.get()) me->ContractByAnyClick(touch);
  });
}

void ExpandImageAnimationSideScreen::OnDisable() {
  // The id kept from Add is what removes the handler, so each OnEnable needs its matching
  // OnDisable before the next one overwrites it.
  world::input_camera::TouchReader::Click().Remove(clickHandler_);
  clickHandler_ = 0;
}

void ExpandImageAnimationSideScreen::ContractByAnyClick(const world::input_camera::InputData&) {
  auto token = Restart();
  StartRoutine([this, token]() -> engine::Task<void> {
    co_await ContractAsync(token);
    if (engine::GameObject* b = ExpandButton.get()) b->SetActive(true);
  });
}

void Anchors::Reflect(engine::Reflector<Anchors>& r) { r.Field("Min", &Anchors::Min).Field("Max", &Anchors::Max); }

void AnchorsBlock::Reflect(engine::Reflector<AnchorsBlock>& r) {
  r.Field("Start", &AnchorsBlock::Start).Field("End", &AnchorsBlock::End);
}

void Uniform::Reflect(engine::Reflector<Uniform>& r) {
  r.Field("StartRadius", &Uniform::StartRadius).Field("EndRadius", &Uniform::EndRadius);
}

void ExpandImageAnimation::Reflect(engine::Reflector<ExpandImageAnimation>& r) {
  r.Field("anchors", &ExpandImageAnimation::anchors)
      .Field("uniform", &ExpandImageAnimation::uniform)
      .Field("ExpandTime", &ExpandImageAnimation::ExpandTime)
      .Field("progress", &ExpandImageAnimation::progress)
      .Method("Expand", &ExpandImageAnimation::Expand)
      .Method("Contract", &ExpandImageAnimation::Contract);
}

void ExpandImageAnimationSideScreen::Reflect(engine::Reflector<ExpandImageAnimationSideScreen>& r) {
  r.Field("ExpandButton", &ExpandImageAnimationSideScreen::ExpandButton);
}

}  // namespace app::widgets
