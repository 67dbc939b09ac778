/*
 * Registers the Collidable component, whose behaviour is written inline in its class.
 */
#include "frameworks/utility/collidable.h"

namespace frameworks::utility {

KL_REGISTER(Collidable)

}  // namespace frameworks::utility
