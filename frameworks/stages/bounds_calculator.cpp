/*
 * Computes one box around an object and its children, by rectangle sizes for UI objects and by
 * renderer bounds for others.
 */
#include "frameworks/stages/bounds_calculator.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace frameworks::stages {

engine::Bounds BoundsCalculator::CalculateBounds(engine::Transform* transform) {
  engine::GameObject* g = transform->gameObject();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) {
    auto* canvas = g->GetComponentInParent<engine::Canvas>(true);
    if (!canvas) throw std::runtime_error("\"" + g->name() + "\" has no canvas above it to measure by");
    // The canvas's x scale serves both axes: at scale 0.5 a 200 by 100 rectangle is entered as 100
    // by 50.
    const float scale = canvas->transform()->localScale().x;
    auto box = [scale](engine::RectTransform* r) {
      const engine::Vector2 size = r->size();
      return engine::Bounds(r->position(), {scale * size.x, scale * size.y, 0});
    };
    engine::Bounds bounds = box(rect);
    // Each direct child must be a UI rectangle too; one plain object among them makes the whole
    // call throw.
    for (const auto& child : g->children()) {
      auto* childRect = dynamic_cast<engine::RectTransform*>(child->transform());
      if (!childRect) throw std::runtime_error("\"" + child->name() + "\" is not a UI rectangle");
      bounds.Encapsulate(box(childRect));
    }
    return bounds;
  }
  auto* own = g->GetComponent<engine::Renderer>();
  // Without a renderer of its own the object starts as a point, so the result covers its position
  // as well as the children's renderers.
  engine::Bounds bounds = own ? own->bounds() : engine::Bounds(transform->position(), {0, 0, 0});
  for (engine::Renderer* r : g->GetComponentsInChildren<engine::Renderer>(false)) bounds.Encapsulate(r->bounds());
  return bounds;
}

}  // namespace frameworks::stages
