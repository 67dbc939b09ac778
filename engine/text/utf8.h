#pragma once
// UTF-8 <-> code points. Ill-formed input never fails: each bad sequence becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one code point starting at `pos` and advances `pos` past it (at least one byte).
char32_t DecodeNext(std::string_view s, size_t& pos);

std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view cps);
void AppendUtf8(std::string& out, char32_t cp);  // surrogates and out-of-range values become U+FFFD

// The same text with every ill-formed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view s);
bool IsValidUtf8(std::string_view s);

// Length in UTF-16 code units, as the platform's strings count it (each replaced byte counts 1).
size_t Utf16Length(std::string_view s);

}  // namespace engine::text
