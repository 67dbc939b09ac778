#pragma once
// The language buttons: a click changes the language and saves it. A chosen mark, when set, is
// shown while the button's language is the current one.
#include "core/localization/localizable_target.h"
#include "core/localization/locale.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace core::localization {

class LocaleChangeButton : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocaleChangeButton, engine::Behaviour)

 public:
  Locale locale = Locale::Ru;
  engine::Ref<engine::GameObject> chosenMark;

  void Awake() override;
  void OnDestroy() override;
  void OnClick();
  void ChangeLocale(Locale current) override;

  static void Reflect(engine::Reflector<LocaleChangeButton>& r);
};

// Placed in debug scenes; no behaviour.
class LocalizationDebug : public engine::Behaviour {
  KL_COMPONENT(LocalizationDebug, engine::Behaviour)
};

}  // namespace core::localization
