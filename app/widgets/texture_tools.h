#pragma once
// Picture helpers: a sprite's height-normalising scale, cropping a texture, and the authoring-time
// export of a sprite sheet's pieces to PNG files.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

struct ImageScaleHelper {
  // (1/h, 1/h, 1/h) with h the sprite's height in world units.
  static engine::Vector3 NormalizeScale(const engine::Sprite& sprite);
};

struct Texture2DExtensions {
  // The region clipped to the source (rows in the texture's own order, row 0 first), as a new
  // RGBA texture; none when nothing is left after clipping or the source has no pixels.
  static engine::Texture2D* CropTexture(engine::Texture2D& source, int left, int top, int width, int height);
};

class SpriteSheetExport : public engine::Behaviour {
  KL_COMPONENT(SpriteSheetExport, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Sprite>> sheet;
  // Writes each sprite as "<name>.png" in the app data folder (written() counts them).
  void Export();
  int written() const { return written_; }
  static void Reflect(engine::Reflector<SpriteSheetExport>& r);

 private:
  int written_ = 0;
};

// Kept so that scenes naming them load; they do nothing.
class SpriteAtlasExporter : public engine::Behaviour {
  KL_COMPONENT(SpriteAtlasExporter, engine::Behaviour)
 public:
  static void Reflect(engine::Reflector<SpriteAtlasExporter>&) {}
};
class replayer : public engine::Behaviour {
  KL_COMPONENT(replayer, engine::Behaviour)
 public:
  static void Reflect(engine::Reflector<replayer>&) {}
};

}  // namespace app::widgets
