#pragma once
// The dressing room's full view of the character: it knows the shown character's screen.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/input_camera/projectionist.h"

namespace world::outfits {

class OutfitFullView : public engine::Behaviour {
  KL_COMPONENT(OutfitFullView, engine::Behaviour)

 public:
  static inline engine::Ref<OutfitFullView> Instance;
  world::input_camera::Projectionist::TalkRules talkRules;  // kept for content; the view does not zoom
  engine::Ref<engine::GameObject> player;

  void Awake() override;
  void Start() override;
  static void Reflect(engine::Reflector<OutfitFullView>& r);
};

}  // namespace world::outfits
