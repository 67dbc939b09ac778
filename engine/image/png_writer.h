#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Bitmap;

// RGBA8 rows top to bottom as PNG bytes, deflated by zlib. Empty when zlib fails.
std::vector<uint8_t> WritePng(const Bitmap& image);

}  // namespace engine
