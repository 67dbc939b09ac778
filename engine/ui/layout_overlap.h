#pragma once
// Marks a UI element (and what it holds) as meant to lie over its neighbours, such as a badge on
// a tile's corner; the layout check lets such overlaps be.
#include "engine/core/component.h"

namespace engine {

class LayoutOverlap : public Component {
  KL_COMPONENT(LayoutOverlap, Component)

 public:
  static void Reflect(Reflector<LayoutOverlap>&) {}
};

}  // namespace engine
