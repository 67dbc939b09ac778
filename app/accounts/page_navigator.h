#pragma once
// A button's way between the sign-in pages: shows one page object and hides another.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::accounts {

class PageNavigator : public engine::Behaviour {
  KL_COMPONENT(PageNavigator, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> show;
  engine::Ref<engine::GameObject> hide;

  void Open();

  static void Reflect(engine::Reflector<PageNavigator>& r);
};

}  // namespace app::accounts
