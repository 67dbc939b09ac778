/*
 * Each component picks a string for the current locale in Awake and writes it into an
 * engine::Text. OutroLocalizedText takes its strings from a reflected field, while the others
 * carry theirs in the code. When there is no Text to write to, Awake does nothing.
 */
#include "core/localization/fixed_texts.h"

#include "core/localization/localization.h"

namespace core::localization {

KL_REGISTER(OutroLocalizedText)
KL_REGISTER(NepravilnoLocalizedText)
KL_REGISTER(VsoPravilnoLocalizedText)
KL_REGISTER(NextButtonLocalized)
KL_REGISTER(StartButtonLocalized)
KL_REGISTER(LocalizedJavob)

namespace {
const std::string& Pick(const LocalizedString& s) { return LocalizedStringExtensions::GetCurrentLocaleValue(s); }
}  // namespace

void OutroLocalizedText::Awake() {
  // No search happens here, so tmp must already be set, by OnValidate or through the reflected
  // field.
  if (tmp) tmp->setText(Pick(localizedString));
}
void OutroLocalizedText::OnValidate() { tmp = GetComponentInChildren<engine::Text>(); }

void NepravilnoLocalizedText::Awake() {
  // Built on the first Awake and shared by later instances; the texts stand in the order Russian,
  // Uzbek, English.
  static const LocalizedString s{0, "Неправильно", "Noto'g'ri", "Wrong"};
  if (auto* t = GetComponent<engine::Text>()) t->setText(Pick(s));
}

void VsoPravilnoLocalizedText::Awake() {
  static const LocalizedString s{0, "Все правильно", "Hamma narsa to'g'ri", "Everything is right"};
  if (auto* t = GetComponent<engine::Text>()) t->setText(Pick(s));
}

void NextButtonLocalized::Awake() {
  static const LocalizedString s{0, "Далее", "Keyingi", "Next"};
  if (auto* t = GetComponentInChildren<engine::Text>()) t->setText(Pick(s));
}

void StartButtonLocalized::Awake() {
  static const LocalizedString s{0, "Играть", "O'yin", "Play"};
  if (auto* t = GetComponentInChildren<engine::Text>()) t->setText(Pick(s));
}

void LocalizedJavob::Awake() {
  // In the other languages the Text keeps whatever it already holds.
  if (Localization::Instance().currentLocale != Locale::Uz) return;
  if (auto* t = GetComponent<engine::Text>()) t->setText("javob...");
}

void OutroLocalizedText::Reflect(engine::Reflector<OutroLocalizedText>& r) {
  r.Field("tmp", &OutroLocalizedText::tmp).Field("localizedString", &OutroLocalizedText::localizedString);
}

}  // namespace core::localization
