/*
 * Turns an animation's completion flag into a task that its owner can await.
 */
#include "frameworks/stages/awaitable_animation.h"

#include "engine/async/awaitables.h"

namespace frameworks::stages {

engine::Task<void> IAwaitableAnimationExtensions::AnimationEndTask(engine::InterfaceRef<IAwaitableAnimation> animation) {
  // The handle is a by-value parameter, so it lives in the coroutine's frame and this reference
  // holds throughout the wait.
  auto ended = [&animation] {
    IAwaitableAnimation* a = animation.get();
    return a == nullptr || a->AnimationCompleted();
  };
  co_await engine::WaitUntil(ended);
}

}  // namespace frameworks::stages
