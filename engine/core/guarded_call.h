#pragma once
// Runs a component's hook; an exception is logged with the type and hook and goes no further,
// so one faulty component never stops the frame.
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
// Out of line, so a call that throws nothing carries no message building.
[[gnu::cold, gnu::noinline]] void LogHookException(const Component* c, const char* hook, const std::exception& e);
}  // namespace detail

template <class F>
void GuardedCall(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    detail::LogHookException(c, hook, e);
  }
}

}  // namespace engine
