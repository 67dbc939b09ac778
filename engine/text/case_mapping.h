#pragma once
// Language-neutral Unicode case mapping for the app's languages (Russian with Ё/ё, Uzbek Latin
// with its ʻ letters, English). Ill-formed UTF-8 is read with U+FFFD in place of bad bytes.
#include <string>
#include <string_view>

namespace engine::text {

std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// Equal after full Unicode case folding ("Ёж" equals "ёЖ", "Straße" equals "STRASSE").
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::text
