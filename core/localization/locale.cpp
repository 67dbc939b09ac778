/*
 * Converts a Locale to its stored name and back; the match is exact and case-sensitive, so "Ru"
 * parses but "ru" gives nullopt.
 */
#include "core/localization/locale.h"

namespace core::localization {

std::string LocaleName(Locale locale) {
  switch (locale) {
    case Locale::Ru: return "Ru";
    case Locale::Uz: return "Uz";
    case Locale::En: return "En";
  }
  return "";
}

std::optional<Locale> ParseLocale(const std::string& name) {
  if (name == "Ru") return Locale::Ru;
  if (name == "Uz") return Locale::Uz;
  if (name == "En") return Locale::En;
  return std::nullopt;
}

}  // namespace core::localization
