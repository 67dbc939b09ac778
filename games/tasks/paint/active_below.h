#pragma once
// The components of type T on objects below `root` that are active themselves, as are all their
// parents up to `root`; asked while `root` is being activated, when the hierarchy's own flags
// may not be settled yet.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace games::tasks {

template <class T>
std::vector<engine::Ref<T>> ActiveBelow(engine::GameObject* root) {
  std::vector<engine::Ref<T>> found;
  for (T* c : root->GetComponentsInChildren<T>(true)) {
    bool active = true;
    for (engine::GameObject* g = c->gameObject(); g && g != root; g = g->parent()) active = active && g->activeSelf();
    if (active) found.emplace_back(c);
  }
  return found;
}

}  // namespace games::tasks
