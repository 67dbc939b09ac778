#pragma once
// The list behind a page: the object marked with sngScrollFinder is hidden while any object
// carrying sngOptimizer (a detail page, a player) is shown, so only one screen is drawn.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::media_library {

class sngScrollFinder : public engine::Behaviour {
  KL_COMPONENT(sngScrollFinder, engine::Behaviour)

 public:
  static engine::Ref<engine::GameObject>& Instance();
  void Awake() override { Instance() = gameObject(); }
  static void Reflect(engine::Reflector<sngScrollFinder>&) {}
};

class sngOptimizer : public engine::Behaviour {
  KL_COMPONENT(sngOptimizer, engine::Behaviour)

 public:
  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }
  void OnDestroy() override { Show(true); }
  static void Reflect(engine::Reflector<sngOptimizer>&) {}

 private:
  static void Show(bool shown) {
    if (engine::GameObject* g = sngScrollFinder::Instance().get()) g->SetActive(shown);
  }
};

}  // namespace app::media_library
