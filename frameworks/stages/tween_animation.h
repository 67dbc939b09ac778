#pragma once
// Shared body of the tween-driven show/hide animations: completion flag, ease, duration, and the
// wait that marks the play finished when its tween ends (or is killed with its target).
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "frameworks/stages/awaitable_animation.h"

namespace frameworks::stages {

template <class Marker>
class TweenAnimation : public engine::Behaviour, public Marker {
 public:
  engine::Ease easeType = engine::Ease::Linear;
  float duration = 1.2f;

  bool AnimationCompleted() const override { return animationCompleted_; }
  // The two shared fields, for the Reflect of each animation.
  template <class D>
  static engine::Reflector<D>& ReflectCommon(engine::Reflector<D>& r) {
    return r.Field("easeType", static_cast<engine::Ease D::*>(&TweenAnimation::easeType))
        .Field("duration", static_cast<float D::*>(&TweenAnimation::duration));
  }
  void SetAnimationCompleted(bool value) override { animationCompleted_ = value; }
  // Played and not yet finished.
  bool Playing() const { return played_ && !animationCompleted_; }

 protected:
  explicit TweenAnimation(engine::Ease defaultEase) : easeType(defaultEase) {}
  // Marks the play finished once its own tween ends; a second play beside it reports too.
  void Track(engine::Tween tween) {
    played_ = true;
    Finish(engine::Ref<engine::Component>(this), this, std::move(tween)).Forget();
  }

 private:
  static engine::Task<void> Finish(engine::Ref<engine::Component> self, TweenAnimation* raw, engine::Tween tween) {
    co_await tween.AwaitCompletion();
    if (self) raw->animationCompleted_ = true;
  }
  bool animationCompleted_ = false;
  bool played_ = false;
};

}  // namespace frameworks::stages
