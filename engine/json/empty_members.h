#pragma once
// Request-body cleaning done on the tree, so string contents are never touched: members whose
// value is the empty text are dropped at every level; null members stay.
#include "engine/json/wire_model.h"

namespace engine::json {

void RemoveEmptyTextMembers(Json& j);

}  // namespace engine::json
