#pragma once
// Hides secret members in JSON text before it is logged. The text is scanned token by token,
// so escaped quotes, nesting and arrays are handled, everything else stays byte for byte, and
// text that is not (or not wholly) JSON is still scanned: a value cut off at the end is masked
// to the end.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::json {

// Replaces the value of every member whose name equals one of `names` (any letter case, after
// unescaping) with the JSON text "<mask>", whatever the value's type.
std::string MaskMembers(std::string_view text, std::initializer_list<std::string_view> names, std::string_view mask);

}  // namespace engine::json
