#pragma once
// A call kept by someone else (a button's listener, a callback) that reaches its owner only
// while the owner lives: a destroyed owner turns the call into nothing.
#include <utility>

#include "engine/core/object.h"

namespace engine {

template <class T, class R, class... Args>
auto WhileAlive(T* owner, R (T::*method)(Args...)) {
  return [ref = Ref<T>(owner), method](Args... args) {
    if (T* p = ref.get()) (p->*method)(std::forward<Args>(args)...);
  };
}

// `f(owner, args...)` while the owner lives.
template <class T, class F>
auto WhileAlive(T* owner, F f) {
  return [ref = Ref<T>(owner), f = std::move(f)](auto&&... args) {
    if (T* p = ref.get()) f(*p, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
