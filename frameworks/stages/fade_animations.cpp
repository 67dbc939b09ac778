/*
 * Fades an object's colour alpha in or out as an awaitable animation. Both PlayAnimation methods
 * clear the completed flag, build a tween through FadeAlpha and pass it to Track. FadeAlpha works
 * on the colour that FadeTarget finds; with none, it returns an invalid tween and the animation is
 * marked completed at once.
 */
#include "frameworks/stages/fade_animations.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace frameworks::stages {

KL_REGISTER(FadeInStartAnimation)
KL_REGISTER(FadeOutEndAnimation)

namespace {

// The colour the fades act on: the sprite renderer's, else the UI graphic's; none when neither.
engine::Color* FadeTarget(engine::Component* self, engine::Object** owner) {
  // The sprite renderer is tried first, so an object with both kinds fades its sprite. The
  // returned pointer leads into the component stored in owner and is valid no longer than that
  // component.
  if (auto* sr = self->GetComponent<engine::SpriteRenderer>()) {
    *owner = sr;
    return &sr->color;
  }
  if (auto* g = self->GetComponent<engine::Graphic>()) {
    *owner = g;
    return &g->color;
  }
  engine::Log::Error("Fade animation on \"" + self->name() + "\": no sprite renderer or UI graphic");
  return nullptr;
}

engine::Tween FadeAlpha(engine::Component* self, bool fromZero, float to, float duration, engine::Ease ease) {
  engine::Object* owner = nullptr;
  engine::Color* color = FadeTarget(self, &owner);
  if (!color) return {};
  // A fade-in starts from 0 whatever the alpha was; a fade-out keeps the present value, so a
  // picture at 0.6 goes from 0.6 to 0.
  if (fromZero) color->a = 0;
  return engine::Tweens::To([color] { return color->a; }, [color](float a) { color->a = a; }, to, duration, owner)
      .SetEase(ease);
}

}  // namespace

void FadeInStartAnimation::PlayAnimation() {
  // Cleared first, so an owner that waits after a replay does not see the completion of the
  // previous run.
  SetAnimationCompleted(false);
  engine::Tween t = FadeAlpha(this, true, fadeValue, duration, easeType);
  if (!t.Valid()) {
    SetAnimationCompleted(true);  // nothing to fade: never keep the owner waiting
    return;
  }
  Track(t);
}

void FadeOutEndAnimation::PlayAnimation() {
  SetAnimationCompleted(false);
  engine::Tween t = FadeAlpha(this, false, 0, duration, easeType);
  if (!t.Valid()) {
    SetAnimationCompleted(true);
    return;
  }
  Track(t);
}

void FadeInStartAnimation::Reflect(engine::Reflector<FadeInStartAnimation>& r) {
  ReflectCommon(r)
      .Field("fadeValue", &FadeInStartAnimation::fadeValue);
}

void FadeOutEndAnimation::Reflect(engine::Reflector<FadeOutEndAnimation>& r) { ReflectCommon(r); }

}  // namespace frameworks::stages
