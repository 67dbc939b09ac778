#pragma once
// GL textures for engine textures, keyed by the texture's handle; a texture that cannot be
// decoded is reported once and then skipped. Small textures share atlas pages, so that sprites
// and images of different pictures still go in one draw. A picture read from a file is marked
// as used by the scene loaded last, and its texture goes when the last scene using it has gone.
// Once its texture holds them, the picture's decoded pixels are let go at the end of the frame
// (they decode again from the file when something needs them); pixels changed by code stay.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Texture2D;
}

namespace engine::desktop {

struct GlTexture {
  GLuint id = 0;
  int width = 0;  // the engine texture's pixels
  int height = 0;
  // Where the texture lies in `id` (a cell of an atlas page, or all of it): a texture coordinate
  // of the picture's own [0, 1] square goes to offset + uv * scale.
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  Vector2 Uv(float u, float v) const { return {offset.x + u * scale.x, offset.y + v * scale.y}; }
};

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null texture id when the texture has no pixels. `shared` lets a small texture lie in an atlas
  // cell (its coordinates must stay inside [0, 1]); otherwise it has a GL texture of its own.
  GlTexture Get(Texture2D* texture, bool shared = true);
  // White for untextured shapes: a cell of the first atlas page, every coordinate mapped into it.
  GlTexture White();
  // Drops textures not asked for in the last `frames` frames (their objects may be gone).
  void EndFrame(int frames = 600);
  void Clear();
  // Textures made or refilled since the start: a new upload may change what a frame shows.
  uint64_t uploads() const { return uploads_; }

  // A page is a quarter of the texels while it is the only one (the launcher's small pictures
  // fit in it with room to spare: 4 MB instead of 16 in the software renderer); pages beside it
  // are full size, so a scene of many pictures still draws them in few pages.
  static constexpr int kPageSize = 2048;
  static constexpr int kFirstPageSize = 1024;
  static constexpr int kLargestShared = 256;  // larger pictures keep textures of their own
  // Live pages and their sides, for tests and benchmarks.
  std::vector<int> PageSizes() const;

 private:
  struct Cell {
    int page = -1, shelf = 0, slot = 0;
  };
  struct Entry {
    GlTexture tex;
    uint64_t lastFrame = 0;
    bool failed = false;
    uint64_t revision = 0;  // pixels uploaded (TextureRevisions)
    Cell cell;              // page -1: a texture of its own
    uint64_t useEpoch = 0;  // AssetUse epoch of the last mark
  };
  // Pages hold shelves of square cells of one size each (a power of two and a texel of border
  // repeating the picture's edge, so filtering at its edge reads its own colour as clamping did).
  struct Shelf {
    int y = 0, size = 0, next = 0;
    std::vector<int> free;
  };
  struct Page {
    GLuint id = 0;
    int size = 0;  // texels a side
    int top = 0, live = 0;
    std::vector<Shelf> shelves;
  };
  bool Allocate(int width, int height, Cell& cell);
  void Release(const Cell& cell);
  void Upload(const Cell& cell, int width, int height, const uint8_t* rgba, GlTexture& tex);
  void Drop(Entry& e);
  std::unordered_map<uint64_t, Entry> entries_[2];  // shared, own
  std::vector<Page> pages_;
  std::vector<Ref<Texture2D>> uploaded_;  // pictures read from files uploaded this frame
  GlTexture white_;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
  uint64_t releaser_ = 0;
};

}  // namespace engine::desktop
