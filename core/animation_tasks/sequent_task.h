#pragma once
// The contract of the sequent effects: RunTask does the run's set-up and first step before it
// returns, then one step per engine frame; the task completes in the frame the run ends.
#include "engine/async/task.h"

namespace core::animation_tasks {

class ISequentTask {
 public:
  virtual ~ISequentTask() = default;
  virtual engine::Task<void> RunTask() = 0;
};

}  // namespace core::animation_tasks
