#pragma once
// Drops request-body members whose value is the empty text.
#include <string>
#include <string_view>

namespace core::rest {

struct ClearJsonExtension {
  // Works on the parsed tree, so text contents reach the backend as typed: empty-text members
  // go at every level, null members stay, an object left without members stays "{}".
  // Text that is not JSON is returned unchanged (logged).
  static std::string ClearEmptyFields(std::string_view json);
};

}  // namespace core::rest
