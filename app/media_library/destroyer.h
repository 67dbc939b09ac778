#pragma once
// Closes what it sits on: the video player (bringing the launcher's main screen back) or a
// pop-up window (giving the world its input back).
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::media_library {

class Destroyer : public engine::Behaviour {
  KL_COMPONENT(Destroyer, engine::Behaviour)

 public:
  void ACTIVATEDESTROYER();
  void ACTIVATEDESTROYERSimple();

  static void Reflect(engine::Reflector<Destroyer>& r);
};

}  // namespace app::media_library
