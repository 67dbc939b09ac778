#pragma once
// The interface language. Its stored form is the enumerator's name.
#include <optional>
#include <string>

#include "engine/content/serialize.h"

namespace core::localization {

enum class Locale : int { Ru = 0, Uz = 1, En = 2 };

// "Ru", "Uz" or "En"; "" for a value outside the three.
std::string LocaleName(Locale locale);
std::optional<Locale> ParseLocale(const std::string& name);

}  // namespace core::localization

template <>
struct engine::EnumNames<core::localization::Locale> {
  static const std::vector<std::pair<core::localization::Locale, const char*>>* Get() {
    static const std::vector<std::pair<core::localization::Locale, const char*>> names = {
        {core::localization::Locale::Ru, "Ru"},
        {core::localization::Locale::Uz, "Uz"},
        {core::localization::Locale::En, "En"}};
    return &names;
  }
};
