/*
 * Holds the playback core of tweens and the handle that configures them. A driver passes a time to
 * Goto, which captures start values on the first run, splits the time into loop and fraction, then
 * either eases and applies a value or passes local time on to a sequence's children. Finish ends a
 * tween once and releases its callbacks and waiters. Handle methods do nothing on an empty handle.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace detail {

namespace {

// Logs a std::exception and carries on, so one failing callback does not stop the code that ends
// the tween.
void SafeCall(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("tween {} failed: {}", what, e.what());
  }
}

}  // namespace

// Recomputed from the children on each call, so inserted items past the append point count too: a
// child at 1 with delay 0.5 and two 1 s loops ends at 3.5.
double TweenState::LoopDuration() const {
  if (!isSequence) return duration;
  double end = sequenceEnd;
  for (const Child& c : children)
    if (c.tween) end = std::max(end, c.start + c.tween->delay + c.tween->TotalDuration());
    else end = std::max(end, c.start);
  return end;
}

double TweenState::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return LoopDuration() * std::max(loops, 1);
}

void TweenState::Goto(double time) {
  // Start values are read here and not at creation, so a delayed or sequenced tween starts from
  // wherever earlier ones left the object.
  if (!started) {
    started = true;
    if (setup) setup();
  }
  const double d = LoopDuration();
  const double total = TotalDuration();
  int loop = 0;
  double frac = 1;
  // At the end the last loop is held at fraction 1. With d = 2 and 3 loops, time 6 would otherwise
  // floor to a fourth loop at fraction 0. A zero length also ends up here, avoiding a division by
  // zero.
  if (d <= 0 || time >= total) {
    loop = loops < 0 ? 0 : std::max(loops, 1) - 1;
  } else {
    // With d = 2, time 5 is loop 2 at fraction 0.5.
    loop = static_cast<int>(std::floor(time / d));
    frac = (time - loop * d) / d;
  }
  // Odd loops run backwards, so a Yoyo tween with two loops ends at its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) frac = 1 - frac;

  if (isSequence) {
    const double local = frac * d;
    for (Child& c : children) {
      if (!c.tween) {
        // The small tolerance absorbs rounding in frac * d, so a callback placed at the very end
        // is still reached.
        if (local + 1e-9 >= c.start && !c.fired) {
          c.fired = true;
          SafeCall(c.callback, "callback");
        }
        continue;
      }
      TweenState& t = *c.tween;
      if (!t.TargetAlive() || t.finished) continue;  // its object is gone, or it was killed alone
      const double childT = local - c.start - t.delay;
      if (childT < 0) {
        // When the timeline has gone back before a child's start, a child that already ran returns
        // to its start value. One that has not run stays untouched, so its start values are not
        // captured too early.
        if (t.started) t.Goto(0);
        continue;
      }
      const double childTotal = t.TotalDuration();
      t.Goto(std::min(childT, childTotal));
      // Marked completed but not finished, so the sequence can still move the child when it loops
      // or runs backwards.
      if (childT + 1e-9 >= childTotal && !t.completed) {
        t.completed = true;
        SafeCall(t.onComplete, "OnComplete");
      }
    }
    return;
  }

  float f = static_cast<float>(frac);
  float e;
  if (useCurve && curve.length() > 0) {
    // Progress is stretched over the curve's own key times: keys from 0 to 2 are read at 1 when f
    // = 0.5.
    const float t0 = curve.FirstKey().time, t1 = curve.LastKey().time;
    e = curve.Evaluate(t0 + (t1 - t0) * f);
  } else {
    e = EaseValue(ease, f);
  }
  if (apply) apply(e, loopType == LoopType::Incremental ? loop : 0);
}

void TweenState::Finish(bool complete, bool callbacks) {
  if (finished) return;
  if (complete && TargetAlive()) {
    try {
      Goto(loops < 0 ? LoopDuration() : TotalDuration());
    } catch (const std::exception& e) {
      Log::Errorf("tween failed: {}", e.what());
    }
  }
  // Set before OnComplete and OnKill run, so a Kill from inside them returns at once.
  finished = true;
  completed = complete;
  for (Child& c : children)
    if (c.tween) {
      c.tween->finished = true;
      auto ws = std::move(c.tween->waiters);
      for (auto& w : ws) w.SetResult(true);
    }
  if (callbacks && complete) SafeCall(onComplete, "OnComplete");
  if (callbacks) SafeCall(onKill, "OnKill");
  // Dropping the closures frees what they captured, including a handle to this same tween that
  // would keep its state alive.
  onComplete = nullptr;
  onKill = nullptr;
  setup = nullptr;
  apply = nullptr;
  // Moved out first, so code woken by SetResult cannot disturb the list being walked.
  auto ws = std::move(waiters);
  waiters.clear();
  for (auto& w : ws) w.SetResult(true);
}

}  // namespace detail

Tween& Tween::SetEase(Ease e) {
  if (s_) {
    s_->ease = e;
    // Goto prefers the curve while this flag is set.
    s_->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const std::string& name) {
  if (auto e = EaseFromName(name)) return SetEase(*e);
  Log::Errorf("unknown ease \"{}\"", name);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (!s_) return *this;
  if (curve.length() == 0) {
    Log::Error("tween ease curve has no keys; keeping the current ease");
    return *this;
  }
  s_->curve = curve;
  s_->useCurve = true;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (s_) s_->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (s_) {
    // Any negative count means endless; 0 counts as one loop.
    s_->loops = loops < 0 ? -1 : std::max(loops, 1);
    s_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (s_) s_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (s_) {
    s_->target = Ref<Object>(target);
    // Tells a tween that never had a target from one whose target was destroyed.
    s_->hasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (s_) s_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (s_) s_->Finish(complete);
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
  if (s_) s_->paused = true;
}

void Tween::Play() {
  if (s_) s_->paused = false;
}

namespace {
// Takes the source by value so that the coroutine frame owns a copy after AwaitCompletion has
// returned.
Task<void> AwaitSource(CompletionSource<bool> cs) { co_await cs.GetTask(); }
}  // namespace

Task<void> Tween::AwaitCompletion() {
  // A finished tween has already released its waiters, so a new one would never be woken.
  if (!s_ || s_->finished) return CompletedTask();
  CompletionSource<bool> cs;
  s_->waiters.push_back(cs);
  return AwaitSource(cs);
}

}  // namespace engine
