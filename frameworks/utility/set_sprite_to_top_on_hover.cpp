#include "frameworks/utility/set_sprite_to_top_on_hover.h"

#include "frameworks/utility/jigsaw_drag_handler.h"

namespace frameworks::utility {

KL_REGISTER(SetSpriteToTopOnHover)

void SetSpriteToTopOnHover::Start() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SetSpriteToTopOnHover::OnMouseEnter() {
  if (auto* sr = _spriteRenderer.get()) sr->sortingOrder = 1;
}

void SetSpriteToTopOnHover::OnMouseExit() {
  // Only a jigsaw piece that is not flying back drops down again.
  auto* handler = GetComponent<JigsawDragHandler>();
  if (handler == nullptr || handler->movingBack()) return;
  if (auto* sr = _spriteRenderer.get()) sr->sortingOrder = 0;
}

}  // namespace frameworks::utility
