#pragma once
// A paintable region of the colour-the-regions picture: the colour id it carries and the one it
// should carry. Needs a sprite renderer and a 2D collider on its object.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace games::question::paint {

class SetColor : public engine::Behaviour {
  KL_COMPONENT(SetColor, engine::Behaviour)

 public:
  int currentColorId = -1;
  int correctColorId = 0;
  engine::Ref<engine::SpriteRenderer> sr;

  void Awake() override {
    currentColorId = -1;
    sr = GetComponent<engine::SpriteRenderer>();
  }
  void Paint(engine::Color color, int id) {
    if (sr) sr->color = color;
    currentColorId = id;
  }

  static void Reflect(engine::Reflector<SetColor>& r);
};

}  // namespace games::question::paint
