#pragma once
// The version comparison of the start gate: both texts read as invariant floating-point numbers,
// so "1.10" reads as 1.1.
#include <optional>
#include <string_view>

namespace app::start_gate {

// True when the app may run (its number is not lower), false when it must be updated; none when
// either text is no number.
std::optional<bool> IsAppVersionValid(std::string_view appVersion, std::string_view backendVersion);

}  // namespace app::start_gate
