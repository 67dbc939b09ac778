/*
 * Chooses one of an entry's texts by locale, given by the caller or read from the Localization
 * singleton. The result is a reference into the entry, so it must not be kept longer than the
 * entry lives.
 */
#include "core/localization/localized_string.h"

#include <stdexcept>

#include "core/localization/localization.h"

namespace core::localization::LocalizedStringExtensions {

const std::string& GetValue(const LocalizedString& ls, Locale locale) {
  switch (locale) {
    case Locale::Ru: return ls.ru;
    // With ru "Da" and uz empty this gives "Da"; an empty en would come back empty.
    case Locale::Uz: return ls.uz.empty() ? ls.ru : ls.uz;
    case Locale::En: return ls.en;
  }
  throw std::out_of_range("locale " + std::to_string(static_cast<int>(locale)) + " is not Ru, Uz or En");
}

const std::string& GetCurrentLocaleValue(const LocalizedString& ls) {
  return GetValue(ls, Localization::Instance().currentLocale);
}

}  // namespace core::localization::LocalizedStringExtensions

namespace core::localization {

void LocalizedString::Reflect(engine::Reflector<LocalizedString>& r) {
  r.Field("id", &LocalizedString::id).Field("ru", &LocalizedString::ru).Field("uz", &LocalizedString::uz).Field(
      "en", &LocalizedString::en);
}

}  // namespace core::localization
