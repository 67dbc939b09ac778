#pragma once
// One outfit piece (a preset naming the character's slot object that shows it) and the slot
// component on each wearable object of a character.
#include <string>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/outfits/outfit_holder.h"

namespace world::outfits {

class OutfitPreset : public engine::ScriptableObject {
  KL_ASSET(OutfitPreset, engine::ScriptableObject)

 public:
  int id = 0;
  int price = 100;
  engine::Ref<engine::Sprite> icon;
  std::string meshName;
  engine::Ref<engine::Texture2D> texture;
  engine::Vector2 textureOffset{0, 0};
  engine::Vector2 textureScale{1, 1};

  static void Reflect(engine::Reflector<OutfitPreset>& r) {
    r.Field("id", &OutfitPreset::id)
        .Field("price", &OutfitPreset::price)
        .Field("icon", &OutfitPreset::icon)
        .Field("meshName", &OutfitPreset::meshName)
        .Field("texture", &OutfitPreset::texture)
        .Field("textureOffset", &OutfitPreset::textureOffset)
        .Field("textureScale", &OutfitPreset::textureScale);
  }
};

class OutfitSlot : public engine::Behaviour {
  KL_COMPONENT(OutfitSlot, engine::Behaviour)

 public:
  OutfitType outfitType = OutfitType::Hat;
  static void Reflect(engine::Reflector<OutfitSlot>& r) { r.Field("outfitType", &OutfitSlot::outfitType); }
};

}  // namespace world::outfits
