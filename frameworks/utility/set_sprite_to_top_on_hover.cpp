/*
 * Switches the sprite's sorting order between 1 on pointer enter and 0 on exit, using the renderer
 * cached in Start. Without a renderer both handlers change nothing.
 */
#include "frameworks/utility/set_sprite_to_top_on_hover.h"

#include "frameworks/utility/flying_back.h"

namespace frameworks::utility {

KL_REGISTER(SetSpriteToTopOnHover)

void SetSpriteToTopOnHover::Start() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SetSpriteToTopOnHover::OnMouseEnter() {
  if (auto* sr = _spriteRenderer.get()) sr->sortingOrder = 1;
}

void SetSpriteToTopOnHover::OnMouseExit() {
  // Only a jigsaw piece that is not flying back drops down again.
  const IFlyingBack* handler = nullptr;
  // Searches by interface, so the concrete handler type need not be known here; the first match is
  // kept.
  for (const auto& c : gameObject()->components())
    if (!handler) handler = dynamic_cast<const IFlyingBack*>(c.get());
  if (handler == nullptr || handler->movingBack()) return;
  if (auto* sr = _spriteRenderer.get()) sr->sortingOrder = 0;
}

}  // namespace frameworks::utility
