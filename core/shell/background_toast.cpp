/*
 * Each Update copies the shared flag into this object's image, so a change shows at the next
 * update and not at the call.
 */
#include "core/shell/background_toast.h"

#include "engine/ui/image.h"

namespace core::shell {

KL_REGISTER(BackgroundToast)

void BackgroundToast::Update() {
  if (auto* image = GetComponent<engine::Image>()) image->setEnabled(active);
}

void BackgroundToast::Reflect(engine::Reflector<BackgroundToast>& r) {
  r.Method("ActivateToast", &BackgroundToast::Activate);
  r.Method("DeactivateToast", &BackgroundToast::Deactivate);
}

}  // namespace core::shell
