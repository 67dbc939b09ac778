#pragma once
// A tutorial page's next button that leads TAS-IX players and the others to different pages.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::profile {

class TasIxTutorialKostil : public engine::Behaviour {
  KL_COMPONENT(TasIxTutorialKostil, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> tasIxNextObject;
  engine::Ref<engine::GameObject> noTasIxNextObject;

  void Awake() override;
  // Hides the current page (the button's parent) and shows the next one; no profile counts
  // as not TAS-IX.
  void Call();

  static void Reflect(engine::Reflector<TasIxTutorialKostil>& r);
};

}  // namespace app::profile
