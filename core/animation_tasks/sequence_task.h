#pragma once
// The contract of the sequence tasks: each invocation of RunTask starts one independent run
// of the animation and returns a task that completes when the run ends (or carries its error).
#include "engine/async/task.h"

namespace core::animation_tasks {

class ISequenceTask {
 public:
  virtual ~ISequenceTask() = default;
  // The run's first step (when it has one before its first wait) is applied before this returns.
  virtual engine::Task<void> RunTask() = 0;
};

}  // namespace core::animation_tasks
