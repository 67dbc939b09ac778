/*
 * Cuts sprites out of their textures and writes them as PNG files, and computes the scale that
 * makes a sprite one unit tall. Export takes each sprite's rect through CropTexture, turns the
 * rows over and encodes the result. A sprite with no texture, an empty crop or a failed write is
 * passed over, and the remaining ones are still exported.
 */
#include "app/widgets/texture_tools.h"

#include <algorithm>
#include <cmath>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/image/bitmap.h"
#include "engine/image/image_codec.h"
#include "engine/storage/app_data.h"

namespace app::widgets {

KL_REGISTER(SpriteSheetExport)
KL_REGISTER(SpriteAtlasExporter)
KL_REGISTER(replayer)

engine::Vector3 ImageScaleHelper::NormalizeScale(const engine::Sprite& sprite) {
  float h = sprite.size().y;
  // A sprite without height keeps its scale, as 1 / h has no use there; a height of 4 gives 0.25
  // on each axis.
  if (h <= 0) return {1, 1, 1};
  return {1 / h, 1 / h, 1 / h};
}

engine::Texture2D* Texture2DExtensions::CropTexture(engine::Texture2D& source, int left, int top, int width, int height) {
  if (source.pixels.empty() && !source.Decode()) return nullptr;
  // A negative edge is cut off, not shifted: left = -3 with width = 10 becomes left = 0 with width
  // = 7, so the right edge stays where it was.
  if (left < 0) {
    width += left;
    left = 0;
  }
  if (top < 0) {
    height += top;
    top = 0;
  }
  width = std::min(width, source.width - left);
  height = std::min(height, source.height - top);
  // Has to come before the casts to size_t, where a negative size would turn into a huge one. A
  // left edge beyond the source ends up here with a negative width.
  if (width <= 0 || height <= 0) return nullptr;
  auto tex = std::make_unique<engine::Texture2D>();
  tex->width = width;
  tex->height = height;
  tex->setName(source.name() + " (cropped)");
  tex->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Byte offset of the row's first pixel at four bytes a pixel: source width 8, left 2, top 1
    // and y 0 give (1 * 8 + 2) * 4 = 40. Widening before multiplying avoids int overflow.
    const size_t from = (static_cast<size_t>(top + y) * static_cast<size_t>(source.width) + static_cast<size_t>(left)) * 4;
    std::copy_n(source.pixels.begin() + static_cast<std::ptrdiff_t>(from), static_cast<size_t>(width) * 4,
                tex->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
  }
  // Ownership moves to Resources, so the caller must not delete the returned pointer.
  return static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::move(tex)));
}

namespace {
// A sprite's name as one safe file name: no folders, no way out of the data folder.
std::string SafeFileName(const std::string& name) {
  std::string out;
  // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be negative,
  // pass as below 32 and be replaced. "a/b:c" becomes "a_b_c".
  for (char c : name) out += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) ? '_' : c;
  if (out.empty() || out == "." || out == "..") out = "sprite";
  return out;
}
}  // namespace

void SpriteSheetExport::Export() {
  engine::Log::Info(engine::AppData::Folder().string());
  int written = 0;
  for (const auto& ref : sheet) {
    engine::Sprite* s = ref.get();
    engine::Texture2D* tex = s ? s->texture.get() : nullptr;
    if (!tex) continue;
    engine::Texture2D* piece = Texture2DExtensions::CropTexture(*tex, static_cast<int>(s->rect.x), static_cast<int>(s->rect.y),
                                                                static_cast<int>(s->rect.width),
                                                                static_cast<int>(s->rect.height));
    if (!piece) continue;
    // Textures keep rows bottom first; a PNG wants them top first.
    std::vector<uint8_t> rgba(piece->pixels.size());
    const size_t row = static_cast<size_t>(piece->width) * 4;
    for (int y = 0; y < piece->height; ++y)
      std::copy_n(piece->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                  rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(piece->height - 1 - y) * row));
    engine::Bitmap picture(piece->width, piece->height, std::move(rgba));
    std::string error = engine::WritePngFile(picture, engine::AppData::Folder() / (SafeFileName(s->name()) + ".png"));
    if (!error.empty()) {
      engine::Log::Errorf("SpriteSheetExport: {}", error);
      continue;
    }
    ++written;
  }
  // Assigned at the end, so written() keeps the previous run's count until this run is through.
  written_ = written;
}

void SpriteSheetExport::Reflect(engine::Reflector<SpriteSheetExport>& r) {
  r.Field("sheet", &SpriteSheetExport::sheet).Method("Export", &SpriteSheetExport::Export);
}

}  // namespace app::widgets
