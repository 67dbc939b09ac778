/*
 * Keeps one slot's record in step with what is visible: equipping hides the earlier piece, records
 * the new one and shows it, while removing hides the piece and clears the record. A null part is
 * refused before anything changes, so the slot keeps what it wore.
 */
#include "world/outfits/outfit_part_slot.h"

#include "engine/core/log.h"
#include "world/outfits/outfit_part.h"

namespace world::outfits {

void OutfitPartSlot::EquipOutfit(OutfitPart* part, int baseItemId, int textureVariantId) {
  if (part == nullptr) {
    engine::Log::Warningf("OutfitPartSlot: no part to put on in slot {} (item {})", OutfitHolder::KeyOf(type), baseItemId);
    return;
  }
  // One piece per slot: the one it replaces would otherwise stay shown under it.
  if (OutfitPart* worn = equippedPart.get(); !isEmpty && worn && worn != part) worn->DisableOutfit();
  equippedPart = part;
  BaseItemId = baseItemId;
  TextureVariantId = textureVariantId;
  isEmpty = false;
  part->EnableOutfit();
}

void OutfitPartSlot::RemoveOutfit() {
  if (isEmpty) return;
  // The reference may no longer resolve; the record below is cleared all the same.
  if (OutfitPart* worn = equippedPart.get()) worn->DisableOutfit();
  equippedPart = nullptr;
  BaseItemId = 0;
  TextureVariantId = 0;
  isEmpty = true;
}

}  // namespace world::outfits
