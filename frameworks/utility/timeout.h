#pragma once
// Game-time callbacks that belong to a host component: disabling, deactivating or destroying
// the host before the delay ends drops the callback for good.
#include <functional>

#include "engine/core/component.h"

namespace frameworks::utility {

class Timeout {
 public:
  using Methods = std::function<void()>;
  // Calls methods once after timeout seconds of scaled game time, on host's life.
  static void Set(engine::Component* host, float timeout, Methods methods);
};

}  // namespace frameworks::utility
