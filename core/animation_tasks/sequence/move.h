#pragma once
// Position runs: Move (along a line), CurveMove (along an arc) and ThrowOnScreen (a group flies
// in from one point to its places).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequence_task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::sequence {

class Move final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animObj;
    engine::Vector2 destPos{0, 0};
    bool startPosOnEnd = false;
    std::optional<engine::AnimationCurve> curve;
  };
  Move(engine::Ref<engine::Transform> animObj, engine::Vector2 destPos, bool startPosOnEnd,
       std::optional<engine::AnimationCurve> curve = {});
  engine::Task<void> RunTask() override;
  const Args& args() const { return *args_; }

 private:
  std::shared_ptr<Args> args_;
};

class CurveMove final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Transform> animObj;
    engine::Vector2 desPos{0, 0};
    std::optional<engine::AnimationCurve> curve;  // required
  };
  CurveMove(engine::Ref<engine::Transform> animObj, engine::Vector2 desPos, std::optional<engine::AnimationCurve> curve);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

class ThrowOnScreen final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Component> parent;
    engine::Vector2 startPoint{0, 0};
  };
  ThrowOnScreen(engine::Ref<engine::Component> parent, engine::Vector2 startPoint);
  engine::Task<void> RunTask() override;

 private:
  std::shared_ptr<Args> args_;
};

// Turns `from` towards `to` at a constant angular rate while the length changes linearly;
// `t` is clamped to [0, 1].
engine::Vector3 Slerp(const engine::Vector3& from, const engine::Vector3& to, float t);

}  // namespace core::animation_tasks::sequence
