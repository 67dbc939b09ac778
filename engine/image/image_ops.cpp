/*
 * Resamples or cuts a picture into a newly allocated bitmap and leaves the source unchanged. Both
 * operations check their arguments before allocating the output, and report a refusal through the
 * same logging helper. Resizing first works out the sample positions for each axis, then blends
 * four source pixels per target pixel.
 */
#include "engine/image/image_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

ImageResult OpFail(const char* op, std::string reason) {
  Log::Errorf("Bitmap {} failed: {}", op, reason);
  return ImageResult::Fail(std::move(reason));
}

struct Tap {
  int i0, i1;
  float t;
};

// Source sample positions for every target column (or row).
std::vector<Tap> Taps(int src, int dst) {
  std::vector<Tap> taps(static_cast<size_t>(dst));
  const double scale = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    // Adding and subtracting 0.5 lines up pixel centres. Shrinking 4 to 2 gives s = 0.5 and 2.5,
    // so each target blends two neighbours equally. Growing 2 to 4 gives -0.25, 0.25, 0.75 and
    // 1.25; the clamp turns the outer two into 0 and 1, which keeps both indices inside the
    // source.
    double s = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(src - 1));
    int i0 = static_cast<int>(std::floor(s));
    int i1 = std::min(i0 + 1, src - 1);
    taps[static_cast<size_t>(i)] = {i0, i1, static_cast<float>(s - i0)};
  }
  return taps;
}

}  // namespace

ImageResult ResizeBilinear(const Bitmap& source, int width, int height) {
  if (source.Empty()) return OpFail("resize", "empty source");
  if (!ImageSizeAllowed(width, height)) return OpFail("resize", fmt::format("target size {} x {} is not allowed", width, height));

  const auto xs = Taps(source.Width(), width);
  const auto ys = Taps(source.Height(), height);
  const auto& in = source.Pixels();
  const size_t stride = static_cast<size_t>(source.Width()) * 4;
  Bitmap out(width, height);
  auto& px = out.Pixels();
  size_t o = 0;
  for (const Tap& ty : ys) {
    const uint8_t* r0 = in.data() + static_cast<size_t>(ty.i0) * stride;
    const uint8_t* r1 = in.data() + static_cast<size_t>(ty.i1) * stride;
    for (const Tap& tx : xs) {
      const size_t a = static_cast<size_t>(tx.i0) * 4, b = static_cast<size_t>(tx.i1) * 4;
      for (size_t c = 0; c < 4; ++c) {
        // The byte subtraction is done in int, so a falling edge gives a proper negative step.
        // Halfway between 10 and 13 is 11.5, which lround takes to 12.
        const float top = r0[a + c] + (r0[b + c] - r0[a + c]) * tx.t;
        const float bottom = r1[a + c] + (r1[b + c] - r1[a + c]) * tx.t;
        const float v = top + (bottom - top) * ty.t;
        px[o++] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  }
  return {std::move(out), {}};
}

ImageResult Crop(const Bitmap& source, int x, int y, int width, int height) {
  // The sums are widened to 64 bits because x + width could overflow an int and slip past the
  // bounds test.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || int64_t{x} + width > source.Width() ||
      int64_t{y} + height > source.Height())
    return OpFail("crop", fmt::format("rectangle ({}, {}, {} x {}) is outside the {} x {} image", x, y, width, height,
                                      source.Width(), source.Height()));
  Bitmap out(width, height);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t srcStride = static_cast<size_t>(source.Width()) * 4;
  for (int row = 0; row < height; ++row) {
    const uint8_t* from = source.Pixels().data() + static_cast<size_t>(y + row) * srcStride + static_cast<size_t>(x) * 4;
    std::memcpy(out.Pixels().data() + static_cast<size_t>(row) * rowBytes, from, rowBytes);
  }
  return {std::move(out), {}};
}

}  // namespace engine
