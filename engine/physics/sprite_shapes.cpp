// Colliders added at run time take their size and outline from the object's sprite.
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {
const bool kSpriteShapesInstalled = [] {
  BoxCollider2D::sizeProvider = [](GameObject* g) -> std::optional<Vector2> {
    auto* r = g ? g->GetComponent<SpriteRenderer>() : nullptr;
    if (!r || !r->sprite) return std::nullopt;
    return r->size();
  };
  PolygonCollider2D::outlineProvider = [](GameObject* g) -> std::vector<std::vector<Vector2>> {
    // Without an authored outline the sprite's rectangle stands in for its shape.
    auto* r = g ? g->GetComponent<SpriteRenderer>() : nullptr;
    if (!r || !r->sprite) return {};
    Rect rc = r->localRect();
    return {{{rc.x, rc.y}, {rc.x + rc.width, rc.y}, {rc.x + rc.width, rc.y + rc.height}, {rc.x, rc.y + rc.height}}};
  };
  return true;
}();
}  // namespace
}  // namespace engine
