#include "frameworks/utility/id.h"

namespace frameworks::utility {

KL_REGISTER(ID)

}  // namespace frameworks::utility
