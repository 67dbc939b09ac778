#pragma once
// A wearable piece cut from a texture atlas: it occupies one or more slots, shows or hides its
// object together with its linked meshes, and picks one of its texture variants (atlas cells).
#include <optional>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "world/outfits/outfit_holder.h"

namespace world::outfits {

class TextureOffsetChanger;

struct TextureVariant {
  int baseItemId = 0;
  int id = 0;
  std::string name;
  engine::Vector2 textureOffset{0, 0};
  engine::Ref<engine::Sprite> icon;

  static void Reflect(engine::Reflector<TextureVariant>& r);
};

class OutfitPart : public engine::Behaviour {
  KL_COMPONENT(OutfitPart, engine::Behaviour)

 public:
  int id = 0;
  std::string itemName;
  engine::Ref<TextureOffsetChanger> textureOffsetChanger;
  std::vector<OutfitType> occupiedSlotsTypes;
  std::vector<engine::Ref<engine::Transform>> linkedMeshes;
  std::vector<TextureVariant> textureVariants;

  // The first occupied slot; none for a part that occupies no slot.
  std::optional<OutfitType> Type() const;
  bool IsTypeOf(OutfitType type) const;
  void EnableOutfit();
  void DisableOutfit();
  // The variant with that id; an unknown id logs and puts the atlas's first cell, offset (0, 0).
  void SetTextureVariant(int variantId);

  void Awake() override;
  static void Reflect(engine::Reflector<OutfitPart>& r);

 private:
  void Show(bool on);
};

}  // namespace world::outfits
