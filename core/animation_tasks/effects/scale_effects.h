#pragma once
// Scale effects: ScaleIn (grow from nothing), ScaleOut (shrink away), ScaleTo (to a given
// scale), Scaling (a pulse) and Bounce (resize a drawn size with an overshoot).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequent_task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::effects {

struct TransformCurveArgs {
  engine::Ref<engine::Transform> animatedObject;
  std::optional<engine::AnimationCurve> curve;
};

class ScaleIn final : public ISequentTask {
 public:
  ScaleIn(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<TransformCurveArgs> args_;
};

class ScaleOut final : public ISequentTask {
 public:
  ScaleOut(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<TransformCurveArgs> args_;
};

class Scaling final : public ISequentTask {
 public:
  Scaling(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<TransformCurveArgs> args_;
};

class ScaleTo final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::GameObject> animatedObj;
    engine::Vector2 targetScale{1, 1};
    engine::AnimationCurve animationCurve;
  };
  // An absent curve is replaced here by the ease-in-out curve from (0, 0) to (1, 1).
  ScaleTo(engine::Ref<engine::GameObject> animatedObj, engine::Vector2 targetScale,
          std::optional<engine::AnimationCurve> animationCurve = {});
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

class Bounce final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::Component> animatedObject;
    std::optional<engine::AnimationCurve> curve;
    engine::Vector2 destScale{1, 1};  // a drawn size (sprite draw size or UI rectangle size)
  };
  Bounce(engine::Ref<engine::Component> animatedObject, std::optional<engine::AnimationCurve> curve,
         engine::Vector2 destScale);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

}  // namespace core::animation_tasks::effects
