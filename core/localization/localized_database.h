#pragma once
// A data asset of translatable texts, searched by id (linear; components look up once).
#include <optional>
#include <string>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"

namespace core::localization {

// Authoring aid only: the choices offered when an id is picked.
struct LocalizedDropdownEntry {
  std::string label;
  int32_t id = 0;
  static void Reflect(engine::Reflector<LocalizedDropdownEntry>& r);
};

class LocalizedDatabase : public engine::ScriptableObject {
  KL_ASSET(LocalizedDatabase, engine::ScriptableObject)

 public:
  std::vector<LocalizedString> localizedStrings;
  std::vector<LocalizedDropdownEntry> DropdownList;

  int Size() const { return static_cast<int>(localizedStrings.size()); }
  // The first entry with the id, or null.
  const LocalizedString* FindStringWithId(int stringId) const;
  // Exact, case-sensitive match on the Russian text only.
  bool HasString(const std::string& ru) const;
  // The id of the first entry whose Russian text matches; absent is the caller's error: logged,
  // and nullopt.
  std::optional<int> FindStringWithValue(const std::string& ruValue) const;

  // The entry a component caches, looked up once: logs (naming `owner`) when the database is
  // missing or holds no such id.
  static const LocalizedString* LookUp(const LocalizedDatabase* db, int stringId, const std::string& owner);

  static void Reflect(engine::Reflector<LocalizedDatabase>& r);
};

}  // namespace core::localization
