/*
 * Walks a JSON tree depth first and edits it in place; empty texts inside arrays stay, as do
 * objects the removal leaves empty.
 */
#include "engine/json/empty_members.h"

namespace engine::json {

void RemoveEmptyTextMembers(Json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end();) {
      if (it->is_string() && it->get_ref<const std::string&>().empty()) {
        // erase already returns the next member, so only the other branch advances.
        it = j.erase(it);
      } else {
        RemoveEmptyTextMembers(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    for (auto& e : j) RemoveEmptyTextMembers(e);
  }
}

}  // namespace engine::json
