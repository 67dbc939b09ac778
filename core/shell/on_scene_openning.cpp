/*
 * The value t_ is the cover's position: FadeInFrom lowers it to 0 to uncover the scene, and
 * FadeOut raises it to 1 to cover it. Start opens the scene, OnSceneDisable closes it, and
 * CancelSceneDisable turns a closing cover back. Both fades write t_ and the image's opacity, so
 * the running one is stopped before the other starts.
 */
#include "core/shell/on_scene_openning.h"

#include "core/shell/cover_fade.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace core::shell {

KL_REGISTER(OnSceneOpenning)

namespace {
[[maybe_unused]] const bool kResetHooked = [] {
  // The static outlives scenes, so a reset has to drop the picture explicitly.
  engine::Runtime::AddResetHook([] { OnSceneOpenning::imagefromAnotherScen = nullptr; });
  return true;
}();
}  // namespace

void OnSceneOpenning::Start() {
  image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Errorf("OnSceneOpenning on {}: no Image on the object", name());
    return;
  }
  // Its first step runs now, before the colour below makes the cover fully opaque.
  StartRoutine([this] { return FadeIn(); });
  if (imagefromAnotherScen) {
    image->color = engine::Color::white();
    image->sprite = imagefromAnotherScen;
  } else {
    image->color = engine::Color(0, 0, 0, 1);
  }
}

engine::Task<void> OnSceneOpenning::FadeIn() { return FadeInFrom(1); }

engine::Task<void> OnSceneOpenning::FadeInFrom(float from) {
  const engine::AnimationCurve& c = UsableCurve(curve, "OnSceneOpenning");
  t_ = from;
  do {
    t_ -= static_cast<float>(engine::Time::deltaTime()) * kCoverFadeSpeed;
    SetOpacity(image.get(), c.Evaluate(t_));
    co_await engine::NextFrame();
  } while (t_ > 0);
  // Reached only when the fade runs to its end; one stopped by OnSceneDisable leaves the picture
  // in place.
  imagefromAnotherScen = nullptr;
  if (image) {
    image->color = engine::Color(0, 0, 0, 0);
    image->setEnabled(false);
  }
}

void OnSceneOpenning::OnSceneDisable() {
  // Covers a call that comes before Start has found the image.
  if (!image) image = GetComponent<engine::Image>();
  if (!image) return;
  // An opening fade still running would fight this one.
  StopAllRoutines();
  // A finished opening fade disabled the image and left its colour black. SetOpacity changes alpha
  // alone, so the cover then closes in black.
  image->setEnabled(true);
  StartRoutine([this] { return FadeOut(); });
}

engine::Task<void> OnSceneOpenning::FadeOut() {
  const engine::AnimationCurve& c = UsableCurve(curve, "OnSceneOpenning");
  t_ = 0;
  do {
    t_ += static_cast<float>(engine::Time::deltaTime()) * kCoverFadeSpeed;
    SetOpacity(image.get(), c.Evaluate(t_));
    co_await engine::NextFrame();
  } while (t_ < 1);
}

void OnSceneOpenning::CancelSceneDisable() {
  if (!image) return;
  StopAllRoutines();
  // The last closing step can carry t_ past 1, say to 1.004, so it is capped. From 0.7 the way
  // back takes 0.7 / 0.35 = 2 seconds.
  float from = t_ > 1 ? 1 : t_;
  StartRoutine([this, from] { return FadeInFrom(from); });
}

void OnSceneOpenning::Reflect(engine::Reflector<OnSceneOpenning>& r) {
  r.Field("curve", &OnSceneOpenning::curve);
  r.Method("OnSceneDisable", &OnSceneOpenning::OnSceneDisable);
}

}  // namespace core::shell
