#pragma once
// Hands a contact to the listeners of a collider's object and, when it is another one, of its
// body's object. Components are listed first, so listeners that add or destroy components
// during the call neither see new ones nor touch destroyed ones.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::physics_detail {

template <class Listener, class Fn>
void DeliverToListeners(GameObject* self, GameObject* body, const Fn& fn) {
  GameObject* targets[2] = {self, body != self ? body : nullptr};
  for (GameObject* g : targets) {
    if (!g || !g->activeInHierarchy() || g->pendingDestroy()) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (!c || c->pendingDestroy()) continue;
      if (auto* l = dynamic_cast<Listener*>(c.get())) fn(l);
    }
  }
}

}  // namespace engine::physics_detail
