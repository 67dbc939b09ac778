/*
 * Turns sprite, pivot, flips and draw mode into a local rectangle and a world box. size() feeds
 * localRect(), which feeds bounds(), so a change to either of the first two also moves the box
 * that visibility tests use.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/serialize.h"
#include "engine/core/transform.h"

namespace engine {

KL_REGISTER(SpriteRenderer)

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
  r.Field("sprite", &SpriteRenderer::sprite);
  r.Field("color", &SpriteRenderer::color);
  r.Field("flipX", &SpriteRenderer::flipX);
  r.Field("flipY", &SpriteRenderer::flipY);
  r.Field("drawMode", &SpriteRenderer::drawMode);
  r.Field("size", &SpriteRenderer::size_);
  r.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

Vector2 SpriteRenderer::size() const {
  // The authored size counts in Sliced mode only, and there even without a sprite.
  if (drawMode == SpriteDrawMode::Sliced) return size_;
  return sprite ? sprite->size() : Vector2(0, 0);
}

Rect SpriteRenderer::localRect() const {
  Vector2 s = size();
  Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
  float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
  float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
  // A flip mirrors the picture about the pivot.
  if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
  // Swapping before negating keeps the height positive: pivot 0.25 and height 4 give -1 to 3,
  // flipped -3 to 1.
  if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
  return {x0, y0, x1 - x0, y1 - y0};
}

Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  if (!sprite) return Bounds(t->position(), Vector3(0));
  Rect r = localRect();
  // All four corners are needed, since under rotation any of them can be outermost.
  Bounds b(t->TransformPoint({r.x, r.y, 0}), Vector3(0));
  b.Encapsulate(t->TransformPoint({r.x + r.width, r.y, 0}));
  b.Encapsulate(t->TransformPoint({r.x, r.y + r.height, 0}));
  b.Encapsulate(t->TransformPoint({r.x + r.width, r.y + r.height, 0}));
  return b;
}

}  // namespace engine
