#include "engine/net/http_headers.h"

#include "engine/net/ascii.h"

namespace engine {

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) {
  for (const auto& [name, value] : fields) Add(name, value);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
  const Sizes s{static_cast<uint32_t>(name.size()), static_cast<uint32_t>(value.size())};
  buffer_.append(reinterpret_cast<const char*>(&s), sizeof s);
  buffer_.append(name);
  buffer_.append(value);
  ++count_;
}

std::string_view HttpHeaders::Find(std::string_view name) const {
  for (const auto& [n, v] : *this)
    if (net::AsciiEqualsIgnoreCase(n, name)) return v;
  return {};
}

}  // namespace engine
