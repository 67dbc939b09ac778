#pragma once
// A translatable text: an id within its database and one text per language.
#include <cstdint>
#include <string>

#include "core/localization/locale.h"
#include "engine/content/serialize.h"

namespace core::localization {

struct LocalizedString {
  int32_t id = 0;
  std::string ru;
  std::string uz;
  std::string en;

  // Same texts, id 0: a copy is a new entry, not the source's.
  LocalizedString Clone() const { return LocalizedString{0, ru, uz, en}; }

  static void Reflect(engine::Reflector<LocalizedString>& r);
};

namespace LocalizedStringExtensions {
// Uz falls back to Ru when empty; En has no fallback. std::out_of_range for other values.
const std::string& GetValue(const LocalizedString& ls, Locale locale);
const std::string& GetCurrentLocaleValue(const LocalizedString& ls);
}  // namespace LocalizedStringExtensions

}  // namespace core::localization
