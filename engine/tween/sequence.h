#pragma once
// Tweens and callbacks on one timeline. Tweens added here are driven by the sequence only.
#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  explicit Sequence(std::shared_ptr<detail::TweenState> s) : Tween(std::move(s)) {}

  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);  // starts with the last appended item
  Sequence& Insert(double at, const Tween& t);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);

 private:
  void Add(double at, const Tween& t);
};

}  // namespace engine
