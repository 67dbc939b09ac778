/*
 * Registers the component and exposes only the toggle; Awake finds the button itself.
 */
#include "app/accounts/register_button_kostile.h"

namespace app::accounts {

KL_REGISTER(RegisterButtonKostile)

void RegisterButtonKostile::Reflect(engine::Reflector<RegisterButtonKostile>& r) {
  r.Field("confirmToggle", &RegisterButtonKostile::confirmToggle);
}

}  // namespace app::accounts
