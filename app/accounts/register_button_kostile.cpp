#include "app/accounts/register_button_kostile.h"

namespace app::accounts {

KL_REGISTER(RegisterButtonKostile)

}  // namespace app::accounts
