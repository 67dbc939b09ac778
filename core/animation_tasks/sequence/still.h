#pragma once
// Rotate and Shake carry no animation: a run waits one frame and completes.
#include <utility>

#include "core/animation_tasks/sequence_task.h"
#include "engine/core/transform.h"

namespace core::animation_tasks::sequence {

class Rotate final : public ISequenceTask {
 public:
  explicit Rotate(engine::Ref<engine::Transform> transform) : transform_(std::move(transform)) {}
  engine::Task<void> RunTask() override;

 private:
  engine::Ref<engine::Transform> transform_;  // kept, never used
};

class Shake final : public ISequenceTask {
 public:
  explicit Shake(engine::Ref<engine::Transform> transform) : transform_(std::move(transform)) {}
  engine::Task<void> RunTask() override;

 private:
  engine::Ref<engine::Transform> transform_;
};

}  // namespace core::animation_tasks::sequence
