#pragma once
// Stream strings must be well-formed UTF-8: no overlong forms, surrogates or code points past
// U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::nrbf {

inline bool ValidUtf8(const uint8_t* s, size_t n) {
  // All ASCII, the common case: eight bytes a step, the last step overlapping the one before.
  uint64_t high = 0;
  if (n >= 8) {
    for (size_t k = 0; k + 8 <= n; k += 8) {
      uint64_t w;
      std::memcpy(&w, s + k, 8);
      high |= w;
    }
    uint64_t w;
    std::memcpy(&w, s + n - 8, 8);
    high |= w;
  } else if (n > 0) {
    std::memcpy(&high, s, n);
  }
  if ((high & 0x8080808080808080ull) == 0) return true;
  size_t i = 0;
  while (i < n) {
    if (n - i >= 8) {  // eight ASCII bytes at a time, the common case
      uint64_t w;
      std::memcpy(&w, s + i, 8);
      if ((w & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace engine::nrbf
