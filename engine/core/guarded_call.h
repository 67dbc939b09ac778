#pragma once
// Runs a component's hook; an exception is logged with the type and hook and goes no further,
// so one faulty component never stops the frame.
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

template <class F>
void GuardedCall(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    const TypeInfo* t = c->GetTypeInfo();
    Log::Error(std::string("Exception in ") + (t ? t->name : "Component") + "." + hook + ": " + e.what());
  }
}

}  // namespace engine
