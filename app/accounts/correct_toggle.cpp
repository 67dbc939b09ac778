/*
 * Registers the toggle validator's component type; its logic is inline in the class.
 */
#include "app/accounts/correct_toggle.h"

namespace app::accounts {

KL_REGISTER(CorrectToggle)

}  // namespace app::accounts
