/*
 * Destroys the whole game object, not just this component, when Awake finds the platform is
 * IPhonePlayer.
 */
#include "app/widgets/apple_exclude.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace app::widgets {

KL_REGISTER(AppleExclude)

void AppleExclude::Awake() {
  if (engine::Device::Platform().Kind() == engine::PlatformKind::IPhonePlayer) engine::Destroy(gameObject());
}

}  // namespace app::widgets
