/*
 * Registers the component and lists its two template references for reflection, with no other
 * behaviour.
 */
#include "app/game_shell/intro_panel_grab_holder.h"

namespace app::game_shell {

KL_REGISTER(IntroPanelGrabHolder)

void IntroPanelGrabHolder::Reflect(engine::Reflector<IntroPanelGrabHolder>& r) {
  r.Field("newIntroPrefab", &IntroPanelGrabHolder::newIntroPrefab).Field("newOutroPrefab", &IntroPanelGrabHolder::newOutroPrefab);
}

}  // namespace app::game_shell
