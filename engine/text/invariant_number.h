#pragma once
// Invariant-culture numbers: the floating-point parse and the shortest round-trip text.
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// Optional white space, optional sign, digits with "," group separators (after the first
// digit, integer part only), optional "." fraction, optional exponent, optional white space.
// "NaN", "Infinity" and "-Infinity" read case-insensitively; too large a value reads as
// infinity. Anything else, "1.2.3" or "" included, is none.
std::optional<double> ParseInvariantDouble(std::string_view s);

// Shortest text that reads back as the same value: "0.1", "1E+15", "1.5E-05", "-0", "NaN",
// "Infinity", "-Infinity".
std::string FormatRoundTrip(double v);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
double RoundHalfEven(double v);

}  // namespace engine::text
