#include "app/game_shell/intro_panel_grab_holder.h"

namespace app::game_shell {

KL_REGISTER(IntroPanelGrabHolder)

}  // namespace app::game_shell
