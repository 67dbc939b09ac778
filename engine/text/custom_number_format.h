#pragma once
// The small custom numeric formats of the platform ("0.0", "0.", "00", "00:; ; ") and the
// truncated percent label ("{0}%").
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

// Custom numeric format, invariant culture: '0' (digit or zero), '#' (digit if significant),
// one '.' (written only when a digit placeholder follows it), ';' sections
// (positive;negative;zero), '\' escapes, quoted literals; any other character is a literal.
// The value is taken to 15 significant digits and rounded half away from zero, as the platform
// does. The negative section writes no minus sign of its own; the zero section applies when the
// value rounds to zero.
std::string FormatCustomNumber(double value, std::string_view format);
std::string FormatCustomNumber(std::int64_t value, std::string_view format);

// progress 0..1 -> "45%": the percentage truncated toward zero; out-of-range and NaN saturate.
std::string FormatPercentTruncated(double progress);

}  // namespace engine::text
