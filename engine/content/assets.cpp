/*
 * Registers the asset types and turns image files into pixels through a decoder installed at run
 * time. Texture2D::Decode reads the whole file, passes the bytes to that decoder, flips the rows
 * and reports the texture to AssetUse, which may later empty the pixels so that the next Decode
 * reads the file again.
 */
#include "engine/content/assets.h"

#include <fstream>
#include <iterator>

#include "engine/content/asset_use.h"
#include "engine/core/log.h"

namespace engine {

KL_REGISTER(Asset)
KL_REGISTER(ScriptableObject)
KL_REGISTER(Texture2D)
KL_REGISTER(Sprite)
KL_REGISTER(AudioClip)
KL_REGISTER(Template)

namespace {
Texture2D::Decoder& DecoderSlot() {
  // Built on first use, so a decoder can be installed even during static initialisation.
  static Texture2D::Decoder d;
  return d;
}
}  // namespace

void Texture2D::SetDecoder(Decoder d) { DecoderSlot() = std::move(d); }

bool Texture2D::DecodeBytes(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                            std::string& error) {
  // Calling an empty std::function would throw; this turns it into an ordinary error.
  if (!DecoderSlot()) {
    error = "no image decoder installed";
    return false;
  }
  return DecoderSlot()(bytes, w, h, rgba, error);
}

bool Texture2D::Decode() {
  if (!pixels.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Texture " + resourcePath + ": image file not found: " + file);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string err;
  if (!DecodeBytes(bytes, w, h, rgba, err)) {
    Log::Error("Texture " + resourcePath + ": " + err);
    return false;
  }
  // Flip to rows bottom to top, the texture convention.
  pixels.resize(rgba.size());
  // Four bytes per pixel. With h = 3, target row 0 comes from source row 2, row 1 from row 1 and
  // row 2 from row 0.
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
                pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  width = w;
  height = h;
  AssetUse::Track(this);
  return true;
}

void Sprite::Reflect(Reflector<Sprite>& r) {
  r.Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Field("border", &Sprite::border);
}

Sprite* Sprite::Create(Texture2D* tex, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  auto s = std::make_unique<Sprite>();
  s->texture = tex;
  s->rect = rect;
  s->pivot = pivot;
  // Sprite::size() divides by this value, so zero and negatives become 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->setName(tex ? tex->name() : "Sprite");
  // Taken before the move below, which leaves s empty; ownership passes to AdoptRuntimeAsset.
  Sprite* raw = s.get();
  extern Asset* AdoptRuntimeAsset(std::unique_ptr<Asset>);
  AdoptRuntimeAsset(std::move(s));
  return raw;
}

Template::~Template() {
  // The tree never joined a scene: no lifecycle runs, it is simply freed.
  root_.reset();
}

}  // namespace engine
