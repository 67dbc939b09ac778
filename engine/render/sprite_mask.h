#pragma once
// A sprite-shaped window: sprites with a mask interaction show only inside (or only outside)
// the world boxes of active, enabled masks.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {

class SpriteRenderer;

class SpriteMask : public Behaviour {
  KL_COMPONENT(SpriteMask, Behaviour)

 public:
  Ref<Sprite> sprite;

  Bounds bounds() const;  // the sprite's box under the transform (empty without a sprite)
  // Whether a renderer's pixel at a world point (x, y) shows, given every live mask.
  static bool IsVisibleAt(const SpriteRenderer& r, Vector2 worldPoint);

  static void Reflect(Reflector<SpriteMask>& r);
};

}  // namespace engine
