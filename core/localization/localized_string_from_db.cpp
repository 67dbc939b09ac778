/*
 * Resolves a database entry once and keeps a pointer to it, while GetString reads the current
 * locale on each call, which is why ChangeLocale can be empty. The host must call OnDestroy before
 * the object goes away, because the Localization set holds its raw address.
 */
#include "core/localization/localized_string_from_db.h"

#include "core/localization/localization.h"
#include "engine/core/log.h"

namespace core::localization {

void LocalizedStringFromDB::OnAwake() {
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, "LocalizedStringFromDB");
  Localization::Instance().RegisterLocalizableTarget(this);
}

void LocalizedStringFromDB::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }

std::string LocalizedStringFromDB::GetString() const {
  // The cached entry lies inside the database, so it is read only while the database reference
  // still holds.
  if (!cachedLocalizedString || !localizedDatabase) return "";
  return LocalizedStringExtensions::GetCurrentLocaleValue(*cachedLocalizedString);
}

std::string LocalizedStringFromDB::ToString() {
  engine::Log::Warning("ATTENTION! You are using the slow method.");
  engine::Log::Warning("Add OnAwake() and OnDestroy() to the corresponding methods of the host class.");
  // If no other target is registered, this also makes Localization read the saved language again.
  OnAwake();
  std::string s = GetString();
  OnDestroy();
  return s;
}

// Without this call after a change of id, GetString would go on reading the old entry.
void LocalizedStringFromDB::OnValueChanged() {
  cachedLocalizedString = LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, "LocalizedStringFromDB");
}

const std::vector<LocalizedDropdownEntry>* LocalizedStringFromDB::DropdownList() const {
  return localizedDatabase ? &localizedDatabase->DropdownList : nullptr;
}

void LocalizedStringFromDB::Reflect(engine::Reflector<LocalizedStringFromDB>& r) {
  r.Field("localizedDatabase", &LocalizedStringFromDB::localizedDatabase)
      .Field("localizedStringId", &LocalizedStringFromDB::localizedStringId);
}

}  // namespace core::localization
