/*
 * Packs header lines into one buffer as length-prefixed records and cuts name from value only when
 * a record is read.
 */
#include "engine/net/http_headers.h"

#include "engine/net/ascii.h"

namespace engine {

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) {
  for (const auto& [name, value] : fields) Add(name, value);
}

// One record is one resize: Add("Host", "a:80") stores the length 9, then "Host:a:80", 13 bytes in
// all.
void HttpHeaders::Append(std::string_view a, std::string_view b, std::string_view c) {
  const uint32_t size = static_cast<uint32_t>(a.size() + b.size() + c.size());
  const size_t at = buffer_.size();
  buffer_.resize(at + sizeof size + size);
  char* out = buffer_.data() + at;
  std::memcpy(out, &size, sizeof size);
  out += sizeof size;
  if (!a.empty()) std::memcpy(out, a.data(), a.size());
  if (!b.empty()) std::memcpy(out + a.size(), b.data(), b.size());
  if (!c.empty()) std::memcpy(out + a.size() + b.size(), c.data(), c.size());
  ++count_;
}

void HttpHeaders::Add(std::string_view name, std::string_view value) { Append(name, ":", value); }

void HttpHeaders::AddLine(std::string_view line) {
  if (line.find(':') == std::string_view::npos) return;
  Append(line, {}, {});
}

HttpHeaders::Field HttpHeaders::Split(std::string_view line) {
  // The first colon ends the name, so the value may hold more: "Host:a:80" gives "a:80".
  const size_t colon = line.find(':');
  return {net::TrimSpaces(line.substr(0, colon)), net::TrimSpaces(line.substr(colon + 1))};
}

// The result points into the buffer, so a later Add or Clear can invalidate it.
std::string_view HttpHeaders::Find(std::string_view name) const {
  for (const auto& [n, v] : *this)
    if (net::AsciiEqualsIgnoreCase(n, name)) return v;
  return {};
}

}  // namespace engine
