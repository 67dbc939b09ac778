#pragma once
// PNG/JPEG decoding into RGBA8 and PNG encoding. Failures come back with a reason (and are
// logged); nothing here ever makes up a picture.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/bitmap.h"

namespace engine {

// Larger pictures are refused before any pixel memory is taken.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{64} * 1024 * 1024;

template <class T>
struct ImageOutcome {
  std::optional<T> value;
  std::string error;  // set when value is empty

  bool Ok() const { return value.has_value(); }
  static ImageOutcome Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};
using ImageResult = ImageOutcome<Bitmap>;
using BytesResult = ImageOutcome<std::vector<uint8_t>>;

// True when the sizes are positive and within the limits above.
bool ImageSizeAllowed(int64_t width, int64_t height);

// PNG or JPEG bytes (by signature) to RGBA8; anything else is an error.
ImageResult DecodeImage(std::span<const uint8_t> bytes);

BytesResult EncodePng(const Bitmap& image);

// Writes the PNG through a temporary file next to `path`, so a failed write never leaves a
// truncated picture behind. Returns the reason on failure, an empty text on success.
std::string WritePngFile(const Bitmap& image, const std::filesystem::path& path);

}  // namespace engine
