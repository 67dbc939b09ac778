#pragma once
// Components of one kind that are enabled on active objects, kept as they enable and disable,
// so frequent look-ups (the main camera, the canvases under the pointer) never scan the scene.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

template <class T>
class EnabledRegistry {
 public:
  static void Add(T* t) {
    auto& v = List();
    if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
  }
  static void Remove(T* t) { std::erase(List(), t); }
  // In hierarchy order, as a scene-wide search would find them.
  static std::vector<T*> InHierarchyOrder() {
    std::vector<std::pair<std::vector<int>, T*>> keyed;
    for (T* t : List())
      if (t->isActiveAndEnabled()) keyed.push_back({t->gameObject()->HierarchyKey(), t});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
  }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
