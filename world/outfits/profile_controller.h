#pragma once
// A screen that shows the child's character: once the profile and the owned pieces are in, the
// boy's or the girl's character is cloned under it; in the dressing room the entry list dresses
// that clone.
#include <vector>

#include "core/rest/play_models.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace world::outfits {

class ProfileController : public engine::Behaviour {
  KL_COMPONENT(ProfileController, engine::Behaviour)

 public:
  static inline engine::Ref<ProfileController> Instance;
  static constexpr const char* Girl = "char_girl";
  static constexpr const char* Boy = "char_boy";

  std::vector<core::rest::OutfitItemData> purchasedItems;
  engine::Ref<engine::GameObject> Character;
  bool isOutfit = false;

  bool Owns(int presetId) const;

  void Awake() override;
  static void Reflect(engine::Reflector<ProfileController>& r);
};

}  // namespace world::outfits
