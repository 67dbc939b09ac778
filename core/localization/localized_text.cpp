/*
 * Puts translated text into 3D or UI text components. DatabaseText carries the shared path: bind
 * the components, look up the entry, register, and from then on pass the text chosen by each
 * ChangeLocale to the virtual Show. LocalizedTextMini registers in the same way but reads a text
 * of its own instead of a database entry.
 */
#include "core/localization/localized_text.h"

#include "core/localization/localization.h"
#include "engine/core/type_info.h"

namespace core::localization {

KL_REGISTER(LocalizedText)
KL_REGISTER(LocalizedTextMeshPro)
KL_REGISTER(LocalizedTextV2)
KL_REGISTER(LocalizedTextMini)

// ---- DatabaseText ----
void DatabaseText::LookUp() {
  const engine::TypeInfo* type = GetTypeInfo();
  // The owner string combines type and object, as in "LocalizedTextV2 on Title", so a logged error
  // leads to the component to correct.
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId,
                                                    (type ? type->name : std::string("DatabaseText")) + " on " + name());
}
void DatabaseText::Awake() {
  // Binding and lookup must come before registration, which calls ChangeLocale at once; otherwise
  // the first Show would have no component or no entry to work with.
  BindTargets();
  LookUp();
  Localization::Instance().RegisterLocalizableTarget(this);
}
void DatabaseText::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }
void DatabaseText::ChangeLocale(Locale locale) {
  // Nothing to show once the entry's database has gone.
  if (cachedLocalizedString && localizedDatabase) Show(LocalizedStringExtensions::GetValue(*cachedLocalizedString, locale));
}
void DatabaseText::OnValueChanged() {
  LookUp();
  // A failed lookup leaves the previous text on display.
  if (cachedLocalizedString) Show(cachedLocalizedString->ru);
}
const std::vector<LocalizedDropdownEntry>* DatabaseText::DropdownList() const {
  return localizedDatabase ? &localizedDatabase->DropdownList : nullptr;
}

// ---- LocalizedText ----
void LocalizedText::BindTargets() { textMesh = GetComponent<engine::TextMesh3D>(); }
void LocalizedText::Show(const std::string& t) {
  if (textMesh) textMesh->text = t;
}

// ---- LocalizedTextMeshPro ----
void LocalizedTextMeshPro::BindTargets() { text = GetComponent<engine::Text>(); }
void LocalizedTextMeshPro::Show(const std::string& t) {
  if (text) text->setText(t);
}

// ---- LocalizedTextV2 ----
void LocalizedTextV2::SetText(const std::string& t, bool initTmp) {
  // With initTmp set, the stored references are replaced by what the object itself carries.
  if (initTmp) InitTextComponents();
  if (uiText) uiText->setText(t);
  if (worldText) worldText->text = t;
}
// Not part of Awake: LocalizedTextV2 does not override BindTargets, so the reflected references
// stay in use until this is called.
void LocalizedTextV2::InitTextComponents() {
  uiText = GetComponent<engine::Text>();
  worldText = GetComponent<engine::TextMesh3D>();
}
std::string LocalizedTextV2::GetText() const {
  // When both components are set, the UI text is the one read, although SetText writes to both.
  if (uiText) return uiText->text();
  if (worldText) return worldText->text;
  return "";
}

// ---- LocalizedTextMini ----
void LocalizedTextMini::Awake() {
  uiText = GetComponent<engine::Text>();
  worldText = GetComponent<engine::TextMesh3D>();
  Localization::Instance().RegisterLocalizableTarget(this);
}
void LocalizedTextMini::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }
void LocalizedTextMini::ChangeLocale(Locale locale) { SetText(LocalizedStringExtensions::GetValue(localizedText, locale)); }
void LocalizedTextMini::SetText(const std::string& t) {
  if (uiText) uiText->setText(t);
  if (worldText) worldText->text = t;
}

void DatabaseText::Reflect(engine::Reflector<DatabaseText>& r) {
  r.Field("localizedDatabase", &DatabaseText::localizedDatabase).Field("localizedStringId", &DatabaseText::localizedStringId);
}

void LocalizedTextV2::Reflect(engine::Reflector<LocalizedTextV2>& r) {
  r.Field("uiText", &LocalizedTextV2::uiText).Field("worldText", &LocalizedTextV2::worldText);
}

// The two component references are left out because Awake finds them again.
void LocalizedTextMini::Reflect(engine::Reflector<LocalizedTextMini>& r) {
  r.Field("localizedText", &LocalizedTextMini::localizedText);
}

}  // namespace core::localization
