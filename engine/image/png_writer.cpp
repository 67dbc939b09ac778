#include "engine/image/png_writer.h"

#include <zlib.h>

#include <cstring>

#include "engine/image/bitmap.h"

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  out.insert(out.end(), b, b + 4);
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  Put32(out, uint32_t(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  Put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

// Rows go unfiltered at zlib's default level: on the app's flat, drawn pictures that is both the
// smallest and about five times quicker than trying every row filter.
std::vector<uint8_t> WritePng(const Bitmap& image) {
  const size_t w = size_t(image.Width()), h = size_t(image.Height()), row = w * 4;
  std::vector<uint8_t> raw(h * (row + 1));
  const uint8_t* px = image.Pixels().data();
  for (size_t y = 0; y < h; ++y) {
    raw[y * (row + 1)] = 0;
    std::memcpy(&raw[y * (row + 1) + 1], px + y * row, row);
  }
  uLongf zsize = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(zsize);
  if (compress2(z.data(), &zsize, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) return {};

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.reserve(out.size() + zsize + 64);
  std::vector<uint8_t> header;
  Put32(header, uint32_t(w));
  Put32(header, uint32_t(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
  Chunk(out, "IHDR", header.data(), header.size());
  Chunk(out, "IDAT", z.data(), zsize);
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace engine
