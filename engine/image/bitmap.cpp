/*
 * Stores the picture as one flat byte buffer whose length is width x height x 4. Both constructors
 * set the sizes only after their checks, so a rejected picture stays 0 x 0 with no pixels.
 */
#include "engine/image/bitmap.h"

#include "engine/core/log.h"

namespace engine {

Bitmap::Bitmap(int width, int height, Rgba fill) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // Widened before multiplying, since the product could overflow int.
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Bitmap::Bitmap(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0) return;
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Errorf("Bitmap: {} bytes do not fit {} x {} RGBA pixels", rgba.size(), width, height);
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
}

Rgba Bitmap::At(int x, int y) const {
  // Unchecked index: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t o = Offset(x, y);
  return {pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]};
}

void Bitmap::Set(int x, int y, Rgba c) {
  const size_t o = Offset(x, y);
  pixels_[o] = c.r;
  pixels_[o + 1] = c.g;
  pixels_[o + 2] = c.b;
  pixels_[o + 3] = c.a;
}

}  // namespace engine
