#pragma once
// Services that need a turn in every frame (network pumps, tweens, physics, audio) register
// here; the frame loop calls each phase in registration order.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class FramePhase {
  BeginFrame,  // before anything else: network replies, input sampling
  FixedStep,   // once per fixed step, before the components' FixedUpdate
  PreUpdate,   // after input events, before Update
  PostUpdate,  // after Update and the coroutine waits, before LateUpdate
  LateUpdate,  // after LateUpdate: tweens' final placement, animators
  Render,      // the frame's drawing
  EndFrame,    // after deferred destruction
};

class FrameHooks {
 public:
  using Id = uint64_t;
  static Id Add(FramePhase phase, std::function<void()> fn);
  static void Remove(Id id);
  static void Run(FramePhase phase);
  static void Clear();
};

}  // namespace engine
