#include "core/shell/background_toast.h"

#include "engine/ui/image.h"

namespace core::shell {

KL_REGISTER(BackgroundToast)

void BackgroundToast::Update() {
  if (auto* image = GetComponent<engine::Image>()) image->setEnabled(active);
}

}  // namespace core::shell
