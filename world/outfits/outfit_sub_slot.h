#pragma once
// Marks a mesh that belongs to a slot object without being a slot of its own (the dress's skirt).
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace world::outfits {

class OutfitSubSlot : public engine::Behaviour {
  KL_COMPONENT(OutfitSubSlot, engine::Behaviour)

 public:
  static void Reflect(engine::Reflector<OutfitSubSlot>&) {}
};

}  // namespace world::outfits
