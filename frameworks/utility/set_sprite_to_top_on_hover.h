#pragma once
// Lifts a piece's sprite above the others while the pointer is over it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace frameworks::utility {

class SetSpriteToTopOnHover : public engine::Component, public engine::IMouseMessages {
  KL_COMPONENT(SetSpriteToTopOnHover, engine::Component)

 public:
  void Start() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;

  static void Reflect(engine::Reflector<SetSpriteToTopOnHover>& /*r*/) {}

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace frameworks::utility
