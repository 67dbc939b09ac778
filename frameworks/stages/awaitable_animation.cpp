#include "frameworks/stages/awaitable_animation.h"

#include "engine/async/awaitables.h"
#include "engine/core/component.h"

namespace frameworks::stages {

engine::Task<void> IAwaitableAnimationExtensions::AnimationEndTask(IAwaitableAnimation* animation) {
  auto* component = dynamic_cast<engine::Component*>(animation);
  engine::Ref<engine::Component> alive(component);
  auto ended = [animation, &alive, component] {
    if (component && !alive) return true;
    return animation->AnimationCompleted();
  };
  co_await engine::WaitUntil(ended);
}

}  // namespace frameworks::stages
