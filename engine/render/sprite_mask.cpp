/*
 * Computes a mask's world box and decides from such boxes whether a sprite's point shows. The test
 * uses the box alone, so a rotated mask covers its whole upright box and transparent pixels count
 * as covered.
 */
#include "engine/render/sprite_mask.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

KL_REGISTER(SpriteMask)

void SpriteMask::Reflect(Reflector<SpriteMask>& r) { r.Field("sprite", &SpriteMask::sprite); }

Bounds SpriteMask::bounds() const {
  const Transform* t = transform();
  if (!sprite) return Bounds(t->position(), Vector3(0));
  Vector2 s = sprite->size(), p = sprite->pivot;
  // The pivot is a fraction of the size: size 2 by 4 with pivot (0.5, 0) gives corners (-1, 0) and
  // (1, 4).
  Vector3 lo{-p.x * s.x, -p.y * s.y, 0}, hi{(1 - p.x) * s.x, (1 - p.y) * s.y, 0};
  Bounds b(t->TransformPoint(lo), Vector3(0));
  b.Encapsulate(t->TransformPoint({hi.x, lo.y, 0}));
  b.Encapsulate(t->TransformPoint({lo.x, hi.y, 0}));
  b.Encapsulate(t->TransformPoint(hi));
  return b;
}

bool SpriteMask::IsVisibleAt(const SpriteRenderer& r, Vector2 p) {
  if (r.maskInteraction == SpriteMaskInteraction::None) return true;
  bool inside = false;
  for (SpriteMask* m : GameObject::FindObjectsOfType<SpriteMask>()) {
    if (!m->enabled() || !m->sprite) continue;
    Bounds b = m->bounds();
    // One hit is enough, edges count as inside and depth is ignored.
    if (p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y) inside = true;
  }
  return r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? inside : !inside;
}

}  // namespace engine
