#pragma once
// The origin of an absolute web address: scheme, host and port, with default ports filled in
// and scheme and host in lower case, so two addresses compare as the same server or not.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Origin {
  std::string scheme;
  std::string host;
  long port = 0;

  // Empty for anything that is not an absolute http or https address.
  static std::optional<Origin> Parse(std::string_view url);

  bool operator==(const Origin&) const = default;
};

}  // namespace engine
