/*
 * Passes pointer hover on to the launcher controller's mouseOnLine flag and the back button's
 * clicks to its GoBack; both do nothing while no controller instance exists.
 */
#include "app/legacy_launchers/launcher_pointer_guards.h"

#include "app/legacy_launchers/launcher_controller.h"
#include "engine/ui/button.h"

namespace app::legacy_launchers {

KL_REGISTER(MouseOnLine)
KL_REGISTER(LauncherBackButton)

void MouseOnLine::Set(bool over) {
  if (LauncherController* l = LauncherController::Instance.get()) l->mouseOnLine = over;
}

void LauncherBackButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([] {
      if (LauncherController* l = LauncherController::Instance.get()) l->GoBack();
    });
  }
}

}  // namespace app::legacy_launchers
