#pragma once
// A tab button: it shows the customisation panel and hides the lessons panel.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace world::outfits {

class CustomizationButton : public engine::Behaviour {
  KL_COMPONENT(CustomizationButton, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> customizationStuff;
  engine::Ref<engine::GameObject> lessonsStuff;

  void Awake() override;
  void ShowCustomization();
  static void Reflect(engine::Reflector<CustomizationButton>& r);
};

}  // namespace world::outfits
