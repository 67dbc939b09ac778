#pragma once
// A plain RGBA8 picture in memory: rows top first, 4 bytes per pixel, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  // A width x height picture filled with `fill`; negative sizes give an empty picture.
  Bitmap(int width, int height, Rgba fill = {});
  // Takes pixels as they are; a buffer of the wrong size gives an empty picture.
  Bitmap(int width, int height, std::vector<uint8_t> rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }

  // Callers keep 0 <= x < Width() and 0 <= y < Height().
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);

  bool operator==(const Bitmap&) const = default;

 private:
  size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4; }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
