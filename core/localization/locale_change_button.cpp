/*
 * Awake ties the component to its Button's click and registers it with Localization, and OnDestroy
 * takes that registration back. A click changes the locale first and saves second, so the saved
 * language is the new one.
 */
#include "core/localization/locale_change_button.h"

#include "core/localization/localization.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace core::localization {

KL_REGISTER(LocaleChangeButton)
KL_REGISTER(LocalizationDebug)

void LocaleChangeButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Errorf("LocaleChangeButton on {}: no Button on the object", name());
    return;
  }
  // The listener captures a Ref and tests it on each click, instead of relying on a bare this
  // pointer.
  engine::Ref<LocaleChangeButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  Localization::Instance().RegisterLocalizableTarget(this);
}

void LocaleChangeButton::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }

void LocaleChangeButton::ChangeLocale(Locale current) {
  if (chosenMark) chosenMark->SetActive(current == locale);
}

void LocaleChangeButton::OnClick() {
  auto& l = Localization::Instance();
  l.ChangeLocale(locale);
  l.SaveCurrentLanguage();
}

void LocaleChangeButton::Reflect(engine::Reflector<LocaleChangeButton>& r) {
  r.Field("locale", &LocaleChangeButton::locale).Field("chosenMark", &LocaleChangeButton::chosenMark);
}

}  // namespace core::localization
