#pragma once
// Rotation effects: Rotate (about z by an angle), ShakeRotate (a wobble about z) and Turn
// (a card flip on the x of the scale).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequent_task.h"
#include "engine/core/curve.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::effects {

struct AngleArgs {
  engine::Ref<engine::Transform> animatedObject;
  std::optional<engine::AnimationCurve> curve;
  float angle = 0;  // degrees
};

class Rotate final : public ISequentTask {
 public:
  Rotate(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve, float angle);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<AngleArgs> args_;
};

class ShakeRotate final : public ISequentTask {
 public:
  ShakeRotate(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve, float angle);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<AngleArgs> args_;
};

class Turn final : public ISequentTask {
 public:
  Turn(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<AngleArgs> args_;  // angle unused
};

}  // namespace core::animation_tasks::effects
