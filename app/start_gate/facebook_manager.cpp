#include "app/start_gate/facebook_manager.h"

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace app::start_gate {

KL_REGISTER(FacebookManager)

void FacebookManager::Awake() {
  engine::FacebookService& facebook = engine::Device::Facebook();
  if (facebook.IsInitialized()) {
    facebook.ActivateApp();
    return;
  }
  // The service outlives the scene, so the callback names the service, not this component.
  facebook.Init([] {
    engine::FacebookService& fb = engine::Device::Facebook();
    if (fb.IsInitialized())
      fb.ActivateApp();
    else
      engine::Log::Info("Couldn't initialize");
  });
}

}  // namespace app::start_gate
