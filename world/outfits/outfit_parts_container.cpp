/*
 * Answers lookups by scanning the character's part list in order and skipping references that
 * resolve to nothing. With duplicate names or ids the earlier entry wins.
 */
#include "world/outfits/outfit_parts_container.h"

namespace world::outfits {

KL_REGISTER(OutfitPartsContainer)

std::vector<OutfitPart*> OutfitPartsContainer::GetPartsOfType(OutfitType type) const {
  // Type() is optional, so a slotless part matches no type. A part occupying Torso then Legs is
  // returned for Torso only.
  std::vector<OutfitPart*> out;
  for (const auto& p : outfitParts)
    if (OutfitPart* part = p.get(); part && part->Type() == type) out.push_back(part);
  return out;
}

OutfitPart* OutfitPartsContainer::GetPartByName(const std::string& name) const {
  for (const auto& p : outfitParts)
    if (OutfitPart* part = p.get(); part && part->itemName == name) return part;
  return nullptr;
}

OutfitPart* OutfitPartsContainer::GetPartById(int id) const {
  for (const auto& p : outfitParts)
    if (OutfitPart* part = p.get(); part && part->id == id) return part;
  return nullptr;
}

void OutfitPartsContainer::Reflect(engine::Reflector<OutfitPartsContainer>& r) {
  r.Field("outfitParts", &OutfitPartsContainer::outfitParts).Field("defaultSlots", &OutfitPartsContainer::defaultSlots);
}

}  // namespace world::outfits
