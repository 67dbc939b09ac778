#pragma once
// A stream string: its UTF-8 length in 7-bit groups, low group first, then its bytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// False, writing nothing, for a string longer than the format allows.
inline bool AppendLengthPrefixed(std::vector<uint8_t>& out, std::string_view s) {
  if (s.size() > 0x7FFFFFFF) return false;
  auto n = static_cast<uint32_t>(s.size());
  do {
    uint8_t c = n & 0x7F;
    n >>= 7;
    if (n) c |= 0x80;
    out.push_back(c);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
  return true;
}

}  // namespace engine::nrbf
