#pragma once
// A tab button: shows the lessons and hides the customisation panel.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::launcher {

class LessonsButton : public engine::Behaviour {
  KL_COMPONENT(LessonsButton, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> lessonsStuff;
  engine::Ref<engine::GameObject> customizationStuff;

  void Awake() override;
  void OnPressed();

  static void Reflect(engine::Reflector<LessonsButton>& r);
};

}  // namespace app::launcher
