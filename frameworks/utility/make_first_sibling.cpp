/*
 * Moves the object to the front of its siblings once, from Start.
 */
#include "frameworks/utility/make_first_sibling.h"

#include "engine/core/transform.h"

namespace frameworks::utility {

KL_REGISTER(MakeFirstSibling)

void MakeFirstSibling::Start() { transform()->SetAsFirstSibling(); }

}  // namespace frameworks::utility
