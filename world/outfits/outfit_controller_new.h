#pragma once
// The character's wardrobe: its slot objects and the presets they show. It puts on the stored
// outfit on its first frame; a preview shows a piece, wearing it also stores it.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/outfits/outfit_preset.h"

namespace world::outfits {

class OutfitControllerNew : public engine::Behaviour {
  KL_COMPONENT(OutfitControllerNew, engine::Behaviour)

 public:
  static constexpr const char* dress = "girl_dress";
  static constexpr const char* skirt = "girl_skirt";
  static constexpr const char* jeans = "girl_jeans";
  static constexpr const char* girl = "Female";

  std::vector<engine::Ref<OutfitSlot>> outfitSlots;
  std::vector<engine::Ref<OutfitPreset>> outfitPresets;
  engine::Ref<engine::Sprite> defaultIcon;

  std::vector<OutfitPreset*> FindPresetsOfType(OutfitType type) const;
  void PreviewOutfit(const OutfitPreset* preset);
  void WearOutfit(const OutfitPreset* preset);

  void Start() override;
  static void Reflect(engine::Reflector<OutfitControllerNew>& r);

 private:
  OutfitSlot* SlotNamed(const std::string& name) const;
  OutfitSlot* FirstOfType(OutfitType type) const;
};

}  // namespace world::outfits
