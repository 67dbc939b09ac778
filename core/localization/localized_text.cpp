#include "core/localization/localized_text.h"

#include "core/localization/localization.h"

namespace core::localization {

KL_REGISTER(LocalizedText)
KL_REGISTER(LocalizedTextMeshPro)
KL_REGISTER(LocalizedTextV2)
KL_REGISTER(LocalizedTextMini)

namespace {
// The cached entry's text, or null when there is none (or its database has gone).
const std::string* EntryText(const engine::Ref<LocalizedDatabase>& db, const LocalizedString* entry, Locale locale) {
  if (!entry || !db) return nullptr;
  return &LocalizedStringExtensions::GetValue(*entry, locale);
}
const std::vector<LocalizedDropdownEntry>* ListOf(const engine::Ref<LocalizedDatabase>& db) {
  return db ? &db->DropdownList : nullptr;
}
std::string Owner(const engine::Component* c, const char* type) { return std::string(type) + " on " + c->name(); }
}  // namespace

// ---- LocalizedText ----
void LocalizedText::Awake() {
  textMesh = GetComponent<engine::TextMesh3D>();
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedText"));
  Localization::Instance().RegisterLocalizableTarget(this);
}
void LocalizedText::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }
void LocalizedText::ChangeLocale(Locale locale) {
  if (const std::string* s = EntryText(localizedDatabase, cachedLocalizedString, locale); s && textMesh) textMesh->text = *s;
}
void LocalizedText::OnValueChanged() {
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedText"));
  if (cachedLocalizedString && textMesh) textMesh->text = cachedLocalizedString->ru;
}
const std::vector<LocalizedDropdownEntry>* LocalizedText::DropdownList() const { return ListOf(localizedDatabase); }

// ---- LocalizedTextMeshPro ----
void LocalizedTextMeshPro::Awake() {
  text = GetComponent<engine::Text>();
  cachedLocalizedString =
      LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedTextMeshPro"));
  Localization::Instance().RegisterLocalizableTarget(this);
}
void LocalizedTextMeshPro::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }
void LocalizedTextMeshPro::ChangeLocale(Locale locale) {
  if (const std::string* s = EntryText(localizedDatabase, cachedLocalizedString, locale); s && text) text->setText(*s);
}
void LocalizedTextMeshPro::OnValueChanged() {
  cachedLocalizedString =
      LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedTextMeshPro"));
  if (cachedLocalizedString && text) text->setText(cachedLocalizedString->ru);
}
const std::vector<LocalizedDropdownEntry>* LocalizedTextMeshPro::DropdownList() const { return ListOf(localizedDatabase); }

// ---- LocalizedTextV2 ----
void LocalizedTextV2::Awake() {
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedTextV2"));
  Localization::Instance().RegisterLocalizableTarget(this);
}
void LocalizedTextV2::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }
void LocalizedTextV2::ChangeLocale(Locale locale) {
  if (const std::string* s = EntryText(localizedDatabase, cachedLocalizedString, locale)) SetText(*s, false);
}
void LocalizedTextV2::SetText(const std::string& t, bool initTmp) {
  if (initTmp) InitTextComponents();
  if (uiText) uiText->setText(t);
  if (worldText) worldText->text = t;
}
void LocalizedTextV2::InitTextComponents() {
  uiText = GetComponent<engine::Text>();
  worldText = GetComponent<engine::TextMesh3D>();
}
std::string LocalizedTextV2::GetText() const {
  if (uiText) return uiText->text();
  if (worldText) return worldText->text;
  return "";
}
void LocalizedTextV2::OnValueChanged() {
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, Owner(this, "LocalizedTextV2"));
  if (cachedLocalizedString) SetText(cachedLocalizedString->ru, false);
}
const std::vector<LocalizedDropdownEntry>* LocalizedTextV2::DropdownList() const { return ListOf(localizedDatabase); }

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

}  // namespace core::localization
