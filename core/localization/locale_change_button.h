#pragma once
// The language buttons: a click changes the language and saves it.
#include "core/localization/locale.h"
#include "engine/core/component.h"

namespace core::localization {

class LocaleChangeButton : public engine::Behaviour {
  KL_COMPONENT(LocaleChangeButton, engine::Behaviour)

 public:
  Locale locale = Locale::Ru;

  void Awake() override;
  void OnClick();

  static void Reflect(engine::Reflector<LocaleChangeButton>& r) { r.Field("locale", &LocaleChangeButton::locale); }
};

// Placed in debug scenes; no behaviour.
class LocalizationDebug : public engine::Behaviour {
  KL_COMPONENT(LocalizationDebug, engine::Behaviour)
};

}  // namespace core::localization
