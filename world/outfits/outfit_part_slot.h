#pragma once
// One slot of a character built from atlas parts: the part it wears and the item and texture
// variant that part was put on with.
#include "engine/core/object.h"
#include "world/outfits/outfit_holder.h"

namespace world::outfits {

class OutfitPart;

class OutfitPartSlot {
 public:
  OutfitType type = OutfitType::Hat;
  engine::Ref<OutfitPart> equippedPart;
  bool isEmpty = true;
  int BaseItemId = 0;
  int TextureVariantId = 0;

  // Shows the part; a part worn in the slot before is taken off first.
  void EquipOutfit(OutfitPart* part, int baseItemId, int textureVariantId);
  // Hides the worn part and leaves the slot empty.
  void RemoveOutfit();
};

}  // namespace world::outfits
