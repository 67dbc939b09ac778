#pragma once
// Renderers below this object sort together as one unit under the group's layer and order;
// inside the group they sort among themselves by the usual rules.
#include <string>

#include "engine/core/component.h"

namespace engine {

class SortingGroup : public Behaviour {
  KL_COMPONENT(SortingGroup, Behaviour)

 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Reflect(Reflector<SortingGroup>& r);
};

}  // namespace engine
