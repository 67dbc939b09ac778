#pragma once
// Pixel-level transforms on RGBA8 pictures.
#include "engine/image/image_codec.h"

namespace engine {

// Bilinear rescale (pixel centres aligned, edges clamped, channels interpolated as stored).
// Fails for an empty source or a target size outside the image limits.
ImageResult ResizeBilinear(const Bitmap& source, int width, int height);

// Copy of the rectangle whose top-left corner is (x, y), rows counted from the top.
// Fails unless the rectangle is non-empty and lies inside the source.
ImageResult Crop(const Bitmap& source, int x, int y, int width, int height);

}  // namespace engine
