/*
 * Builds a sequence's timeline by storing each tween or callback with its start time in the shared
 * state, to be played by TweenState::Goto. Appending moves the end and join points using the
 * tween's length at that moment, so set its delay and loops before adding it.
 */
#include "engine/tween/sequence.h"

#include "engine/core/log.h"

namespace engine {

void Sequence::Add(double at, const Tween& t) {
  if (!s_) return;
  const auto& ts = t.state();
  if (!ts || ts == s_ || ts->inSequence || ts->finished) {
    Log::Error("a tween can join one sequence once, while it is alive");
    return;
  }
  ts->inSequence = true;  // the manager stops driving it on its own
  s_->children.push_back({at, ts, nullptr, false});
}

Sequence& Sequence::Append(const Tween& t) {
  if (!s_) return *this;
  const double at = s_->sequenceEnd;
  Add(at, t);
  if (t.state() && t.state()->inSequence) {
    s_->lastStart = at;
    // With start 2, delay 0.5 and two loops of 1 s, the next append lands at 4.5.
    s_->sequenceEnd = at + t.state()->delay + t.state()->TotalDuration();
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (!s_) return *this;
  Add(s_->lastStart, t);
  // The later end wins, so a shorter joined tween does not pull the append point back.
  if (t.state() && t.state()->inSequence)
    s_->sequenceEnd = std::max(s_->sequenceEnd, s_->lastStart + t.state()->delay + t.state()->TotalDuration());
  return *this;
}

// Leaves the append and join points where they were.
Sequence& Sequence::Insert(double at, const Tween& t) {
  Add(at, t);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (s_) {
    // A Join after an interval starts together with the gap.
    s_->lastStart = s_->sequenceEnd;
    s_->sequenceEnd += std::max(0.0, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (s_) s_->children.push_back({s_->sequenceEnd, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (s_) s_->children.push_back({at, nullptr, std::move(fn), false});
  return *this;
}

}  // namespace engine
