#pragma once
// Starts the Facebook login service when the start scene wakes and reports the app's activation.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::start_gate {

class FacebookManager : public engine::Behaviour {
  KL_COMPONENT(FacebookManager, engine::Behaviour)

 public:
  void Awake() override;
};

}  // namespace app::start_gate
