/*
 * Searches the text list from front to back, by id or by Russian text, so the first of several
 * duplicates wins. The entry pointers it returns point into localizedStrings itself: they own
 * nothing, and they dangle once that vector reallocates or the database is destroyed.
 */
#include "core/localization/localized_database.h"

#include "engine/core/log.h"

namespace core::localization {

KL_REGISTER(LocalizedDatabase)

const LocalizedString* LocalizedDatabase::FindStringWithId(int stringId) const {
  for (const auto& s : localizedStrings)
    if (s.id == stringId) return &s;
  return nullptr;
}

// Static, with db as a parameter, so that a missing database can be reported rather than
// dereferenced. Null means either failure, and both are already logged.
const LocalizedString* LocalizedDatabase::LookUp(const LocalizedDatabase* db, int stringId, const std::string& owner) {
  if (db == nullptr) {
    engine::Log::Errorf("{}: no localized database set", owner);
    return nullptr;
  }
  const LocalizedString* s = db->FindStringWithId(stringId);
  if (s == nullptr) engine::Log::Errorf("{}: no entry with id {} in {}", owner, stringId, db->resourcePath);
  return s;
}

// Silent on a miss, unlike FindStringWithValue.
bool LocalizedDatabase::HasString(const std::string& ru) const {
  for (const auto& s : localizedStrings)
    if (s.ru == ru) return true;
  return false;
}

std::optional<int> LocalizedDatabase::FindStringWithValue(const std::string& ruValue) const {
  for (const auto& s : localizedStrings)
    if (s.ru == ruValue) return s.id;
  engine::Log::Errorf("LocalizedDatabase {}: no entry with the text \"{}\"", resourcePath, ruValue);
  return std::nullopt;
}

void LocalizedDropdownEntry::Reflect(engine::Reflector<LocalizedDropdownEntry>& r) {
  r.Field("label", &LocalizedDropdownEntry::label).Field("id", &LocalizedDropdownEntry::id);
}

void LocalizedDatabase::Reflect(engine::Reflector<LocalizedDatabase>& r) {
  r.Field("localizedStrings", &LocalizedDatabase::localizedStrings)
      .Field("DropdownList", &LocalizedDatabase::DropdownList);
}

}  // namespace core::localization
