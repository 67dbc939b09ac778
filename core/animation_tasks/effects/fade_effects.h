#pragma once
// FadeIn and FadeOut: the alpha of an object's UI element renderer, else of its renderer's
// material colour. FadeIn activates the object first; FadeOut deactivates it at the end.
#include <memory>
#include <optional>

#include "core/animation_tasks/sequent_task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace core::animation_tasks::effects {

class FadeIn final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::Component> animatedObject;
    std::optional<engine::AnimationCurve> curve;
  };
  FadeIn(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

class FadeOut final : public ISequentTask {
 public:
  using Args = FadeIn::Args;
  FadeOut(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

}  // namespace core::animation_tasks::effects
