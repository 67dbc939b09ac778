#pragma once
// Holds the intro and outro templates that scene authors copy into lessons; it does nothing while
// the app runs.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::game_shell {

class IntroPanelGrabHolder : public engine::Behaviour {
  KL_COMPONENT(IntroPanelGrabHolder, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> newIntroPrefab;
  engine::Ref<engine::GameObject> newOutroPrefab;
  static void Reflect(engine::Reflector<IntroPanelGrabHolder>& r);
};

}  // namespace app::game_shell
