#pragma once
// Switches the global volume off and on; its label names what a press will do, in the current
// language.
#include "core/localization/localizable_target.h"
#include "core/localization/localized_database.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace core::shell {

class MuteSoundButton : public engine::Behaviour, public core::localization::ILocalizableTarget {
  KL_COMPONENT(MuteSoundButton, engine::Behaviour)

 public:
  engine::Ref<engine::Text> buttonText;
  engine::Ref<core::localization::LocalizedDatabase> ldb;
  int disableSoundStringId = 0;
  int enableSoundStringId = 0;
  // Taken from the global volume when created, so the first press does what the label says.
  bool audioEnabled = true;

  void Awake() override;
  void OnDestroy() override;
  void Call();
  void ChangeLocale(core::localization::Locale locale) override;

  static void Reflect(engine::Reflector<MuteSoundButton>& r);

 private:
  void ShowLabel();
};

}  // namespace core::shell
