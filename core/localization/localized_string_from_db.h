#pragma once
// A database text held inside another class; its host calls OnAwake and OnDestroy.
#include <string>

#include "core/localization/localizable_target.h"
#include "core/localization/localized_database.h"

namespace core::localization {

class LocalizedStringFromDB : public ILocalizableTarget {
 public:
  const LocalizedString* cachedLocalizedString = nullptr;
  engine::Ref<LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;

  void OnAwake();
  void OnDestroy();
  void ChangeLocale(Locale) override {}
  // The cached entry's text for the current locale; "" without an entry.
  std::string GetString() const;
  // The slow path: logs that it is, then looks up, reads and unregisters.
  std::string ToString();
  void OnValueChanged();
  const std::vector<LocalizedDropdownEntry>* DropdownList() const;

  static void Reflect(engine::Reflector<LocalizedStringFromDB>& r);
};

}  // namespace core::localization
