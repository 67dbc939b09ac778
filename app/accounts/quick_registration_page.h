#pragma once
// Quick registration: an account made from the boy or girl choice alone.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace app::accounts {

class QuickRegistrationPage : public engine::Behaviour {
  KL_COMPONENT(QuickRegistrationPage, engine::Behaviour)

 public:
  engine::Ref<engine::Button> boyButton;
  engine::Ref<engine::Button> girlButton;
  engine::Ref<engine::GameObject> boy;   // marker of the boy choice
  engine::Ref<engine::GameObject> girl;  // marker of the girl choice
  engine::Ref<engine::GameObject> loadingScreen;

  void Awake() override;
  void OnBoyClicked();
  void OnGirlClicked();
  void QuickRegistration();

  static void Reflect(engine::Reflector<QuickRegistrationPage>& r);

 private:
  void Choose(bool isBoy);
  void Unlock();
  engine::Task<void> RunQuickRegistration();
};

}  // namespace app::accounts
