/*
 * Shows or hides one wearable and moves its texture to the cell of a chosen variant. Both paths
 * act on the part's own object and then on the linked meshes that still resolve, so a piece built
 * from several meshes changes as one. The offset itself is applied by TextureOffsetChanger, found
 * on the same object or on a linked mesh.
 */
#include "world/outfits/outfit_part.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "world/outfits/texture_offset_changer.h"

namespace world::outfits {

KL_REGISTER(OutfitPart)

void OutfitPart::Awake() {
  textureOffsetChanger = GetComponent<TextureOffsetChanger>();
  if (occupiedSlotsTypes.empty()) engine::Log::Warningf("OutfitPart: \"{}\" ({}) occupies no slot", itemName, id);
}

std::optional<OutfitType> OutfitPart::Type() const {
  // Calling front() on an empty vector is undefined, so a slotless part answers nullopt, which
  // compares unequal to every OutfitType.
  if (occupiedSlotsTypes.empty()) return std::nullopt;
  return occupiedSlotsTypes.front();
}

bool OutfitPart::IsTypeOf(OutfitType type) const {
  // Searches the whole list, unlike Type(): a part listing Torso then Legs has type Torso, yet
  // IsTypeOf(Legs) is true.
  return std::find(occupiedSlotsTypes.begin(), occupiedSlotsTypes.end(), type) != occupiedSlotsTypes.end();
}

void OutfitPart::Show(bool on) {
  gameObject()->SetActive(on);
  for (const auto& t : linkedMeshes)
    if (engine::Transform* m = t.get()) m->gameObject()->SetActive(on);
}

void OutfitPart::EnableOutfit() { Show(true); }
void OutfitPart::DisableOutfit() { Show(false); }

void OutfitPart::SetTextureVariant(int variantId) {
  // Stays (0, 0) when no variant matches, so an unknown id still moves the meshes off the previous
  // variant's cell.
  engine::Vector2 offset{0, 0};
  auto it = std::find_if(textureVariants.begin(), textureVariants.end(),
                         [variantId](const TextureVariant& v) { return v.id == variantId; });
  if (it != textureVariants.end())
    offset = it->textureOffset;
  else
    engine::Log::Warningf("OutfitPart: \"{}\" has no texture variant {}; showing the first cell", itemName, variantId);
  // The part's own changer is looked up here too: a part on a hidden object has not woken yet.
  if (!textureOffsetChanger) textureOffsetChanger = GetComponent<TextureOffsetChanger>();
  if (TextureOffsetChanger* own = textureOffsetChanger.get()) own->SetOffset(offset.x, offset.y);
  for (const auto& t : linkedMeshes) {
    engine::Transform* m = t.get();
    if (m == nullptr) continue;
    // A linked mesh without a changer is skipped and keeps its present texture placement.
    if (auto* c = m->gameObject()->GetComponent<TextureOffsetChanger>()) c->SetOffset(offset.x, offset.y);
  }
}

void TextureVariant::Reflect(engine::Reflector<TextureVariant>& r) {
  r.Field("baseItemId", &TextureVariant::baseItemId)
      .Field("id", &TextureVariant::id)
      .Field("name", &TextureVariant::name)
      .Field("textureOffset", &TextureVariant::textureOffset)
      .Field("icon", &TextureVariant::icon);
}

void OutfitPart::Reflect(engine::Reflector<OutfitPart>& r) {
  r.Field("id", &OutfitPart::id)
      .Field("itemName", &OutfitPart::itemName)
      .Field("occupiedSlotsTypes", &OutfitPart::occupiedSlotsTypes)
      .Field("linkedMeshes", &OutfitPart::linkedMeshes)
      .Field("textureVariants", &OutfitPart::textureVariants);
}

}  // namespace world::outfits
