#pragma once
// A tween: a value driven from its start to its end over time, stepped once per frame by the
// tween manager (see tweens.h). Tween is a shared handle; copies drive the same tween.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

struct TweenState {
  double duration = 0;
  double delay = 0;
  double delayElapsed = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool useCurve = false;
  AnimationCurve curve;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool started = false;   // start values captured
  bool finished = false;  // completed or killed
  bool completed = false;
  bool inSequence = false;
  bool hasTarget = false;
  Ref<Object> target;
  // Captures start values when the tween first runs.
  std::function<void()> setup;
  // Places the value: eased position in the current loop and the loop's index.
  std::function<void(float eased, int loop)> apply;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::vector<CompletionSource<bool>> waiters;

  // Sequences: children placed on the sequence's own timeline.
  struct Child {
    double start = 0;
    std::shared_ptr<TweenState> tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Child> children;
  double sequenceEnd = 0;   // end of the last appended item (Append point)
  double lastStart = 0;     // start of the last appended item (Join point)

  double LoopDuration() const;
  double TotalDuration() const;  // infinity for endless loops
  bool TargetAlive() const { return !hasTarget || static_cast<bool>(target); }
  // Moves to `time` on the tween's timeline (after its delay) and places the value.
  void Goto(double time);
  // Ends the tween: optionally at its end (with OnComplete), then OnKill and the waiters.
  void Finish(bool complete, bool callbacks = true);
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}

  Tween& SetEase(Ease e);
  Tween& SetEase(const std::string& name);  // unknown names log and keep the current ease
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(double seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled time (not held by time scale 0).
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const { return s_ && !s_->finished; }
  bool IsComplete() const { return s_ && s_->completed; }
  double Duration() const { return s_ ? s_->LoopDuration() : 0; }
  double Elapsed() const { return s_ ? s_->elapsed : 0; }
  bool Valid() const { return static_cast<bool>(s_); }

  // Finishes when the tween completes or is killed (its target destroyed included).
  Task<void> AwaitCompletion();

  const std::shared_ptr<detail::TweenState>& state() const { return s_; }

 protected:
  std::shared_ptr<detail::TweenState> s_;
};

}  // namespace engine
