/*
 * Declares three sequence tasks that take their settings in the constructor and hold them in an
 * Args block behind a shared pointer. RunTask therefore needs no parameters, and the returned
 * engine::Task reports the end of that run. Scale and Scaling let callers read their settings
 * through args(), read-only, while ToScale keeps them private. The curve may be left out of the
 * first two constructors but has to be passed to the third.
 */
#pragma once
// Scale runs: Scale (a group, or its parent only, by a curve factor), Scaling (one transform
// by the curve's value) and ToScale (one transform towards a given scale).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequence/mode.h"
#include "core/animation_tasks/sequence_task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::sequence {

class Scale final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Component> parent;
    bool parentOnly = false;
    bool startScaleOnEnd = false;
    Mode scaleInOut = Mode::In;
    std::optional<engine::AnimationCurve> curve;
  };
  Scale(engine::Ref<engine::Component> parent, bool parentOnly, bool startScaleOnEnd, Mode scaleInOut,
        std::optional<engine::AnimationCurve> curve = {});
  engine::Task<void> RunTask() override;
  const Args& args() const { return *args_; }

 private:
  // Copies of the task share this one block, since copying a shared_ptr copies the pointer and not
  // the Args.
  std::shared_ptr<Args> args_;
};

class Scaling final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animObj;
    bool startScaleOnEnd = false;
    std::optional<engine::AnimationCurve> curve;
  };
  Scaling(engine::Ref<engine::Transform> animObj, bool startScaleOnEnd, std::optional<engine::AnimationCurve> curve = {});
  engine::Task<void> RunTask() override;
  const Args& args() const { return *args_; }

 private:
  std::shared_ptr<Args> args_;
};

class ToScale final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Component> component;
    std::optional<engine::AnimationCurve> curve;  // required
    engine::Vector2 scale{1, 1};
  };
  ToScale(engine::Ref<engine::Component> component, std::optional<engine::AnimationCurve> curve, engine::Vector2 scale);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

}  // namespace core::animation_tasks::sequence
