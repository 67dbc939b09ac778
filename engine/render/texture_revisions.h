#pragma once
// Textures whose pixels change after their first upload (video pictures): the owner bumps the
// texture's revision after writing new pixels, and a renderer uploads them again.
#include <cstdint>

namespace engine {

class Texture2D;

class TextureRevisions {
 public:
  static void Bump(const Texture2D& texture);
  // 0 for a texture that never changed.
  static uint64_t Of(uint64_t instanceId);
  static void Forget(uint64_t instanceId);
};

}  // namespace engine
