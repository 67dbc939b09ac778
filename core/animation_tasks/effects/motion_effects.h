#pragma once
// Position effects: Move (to a point, depth 0), Jump (along an arc) and Shaking (a wobble
// along a direction that ends back at the start).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequent_task.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::effects {

class Move final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animatedObject;
    std::optional<engine::AnimationCurve> curve;
    engine::Vector2 destPos{0, 0};
  };
  Move(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve, engine::Vector2 destPos);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

// `destPos` is a world position: the travel goes from the start to it and the arc bulges to
// the left of the direction of travel.
class Jump final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animatedObject;
    std::optional<engine::AnimationCurve> curve;
    engine::Vector3 destPos{0, 0, 0};
    float height = 0;
  };
  Jump(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve,
       engine::Vector3 destPos, float height);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

class Shaking final : public ISequentTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animatedObject;
    std::optional<engine::AnimationCurve> curve;
    engine::Vector2 shakingVector{0, 0};  // replaced by its unit vector at the first run
    float force = 0;
  };
  Shaking(engine::Ref<engine::Transform> animatedObject, std::optional<engine::AnimationCurve> curve,
          engine::Vector2 shakingVector, float force);
  engine::Task<void> RunTask() override;
  engine::Vector2 shakingVector() const { return args_->shakingVector; }

 private:
  std::shared_ptr<Args> args_;
};

// The sign of step `i` (1-based counter kept modulo six) in the six-step shake cycle + + - - - +.
inline float ShakeSign(int i) { return (i >= 3 && i <= 5) ? -1.0f : 1.0f; }

}  // namespace core::animation_tasks::effects
