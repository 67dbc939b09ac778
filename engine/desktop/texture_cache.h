#pragma once
// GL textures for engine textures, keyed by the texture's handle; a texture that cannot be
// decoded is reported once and then skipped.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace engine::desktop {

struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null texture id when the texture has no pixels.
  GlTexture Get(Texture2D* texture);
  // A 1x1 opaque white texture for untextured shapes.
  GLuint White();
  // Drops textures not asked for in the last `frames` frames (their objects may be gone).
  void EndFrame(int frames = 600);
  void Clear();
  // Textures made or refilled since the start: a new upload may change what a frame shows.
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    GlTexture tex;
    uint64_t lastFrame = 0;
    bool failed = false;
    uint64_t revision = 0;  // pixels uploaded (TextureRevisions)
  };
  std::unordered_map<uint64_t, Entry> entries_;
  GLuint white_ = 0;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace engine::desktop
