#pragma once
// The contract of the small show/hide animations placed on stages, popups and shared buttons:
// each plays one tween when asked and says when it has finished, so its owner can wait for all.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/interface_ref.h"

namespace frameworks::stages {

class IAwaitableAnimation {
 public:
  virtual ~IAwaitableAnimation() = default;
  // Starts the animation and returns at once.
  virtual void PlayAnimation() = 0;
  virtual bool AnimationCompleted() const = 0;
  virtual void SetAnimationCompleted(bool value) = 0;
};

// Played when its owner is shown.
class IStartAnimation : public IAwaitableAnimation {};
// Played when its owner is hidden.
class IEndAnimation : public IAwaitableAnimation {};

class IAwaitableAnimationExtensions {
 public:
  // Completes when the animation reports completion, tested once per frame. An animation whose
  // component has gone counts as finished, so an owner never waits on a dead object.
  static engine::Task<void> AnimationEndTask(engine::InterfaceRef<IAwaitableAnimation> animation);
  // Awaits AnimationEndTask of each, all together.
  template <class A>
  static engine::Task<void> AllEnded(const std::vector<engine::InterfaceRef<A>>& animations) {
    std::vector<engine::Task<void>> tasks;
    tasks.reserve(animations.size());
    for (const auto& a : animations) tasks.push_back(AnimationEndTask(a));
    return engine::WhenAll(std::move(tasks));
  }
  // Starts each animation still alive.
  template <class A>
  static void PlayAll(const std::vector<engine::InterfaceRef<A>>& animations) {
    for (const auto& a : animations)
      if (A* p = a.get()) p->PlayAnimation();
  }
};

}  // namespace frameworks::stages
