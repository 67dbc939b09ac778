/*
 * Both tasks return the same one-frame coroutine, so whatever awaits them resumes a frame later
 * with the transform untouched.
 */
#include "core/animation_tasks/sequence/still.h"

#include "engine/async/awaitables.h"

namespace core::animation_tasks::sequence {
namespace {
engine::Task<void> OneFrame() { co_await engine::NextFrame(); }
}  // namespace

engine::Task<void> Rotate::RunTask() { return OneFrame(); }
engine::Task<void> Shake::RunTask() { return OneFrame(); }

}  // namespace core::animation_tasks::sequence
