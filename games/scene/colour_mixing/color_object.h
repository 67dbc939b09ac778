#pragma once
// A paint pot: its paint and the picture that shows it.
#include "engine/core/component.h"
#include "games/scene/colour_mixing/colors.h"

namespace games::scene::colour_mixing {

class ColorObject : public engine::Behaviour {
  KL_COMPONENT(ColorObject, engine::Behaviour)

 public:
  ColorsEnum color = ColorsEnum::Red;

  engine::Color GetColor() const { return Colors::EnumToColor(color); }
  ColorsEnum ColorEnum() const { return color; }

  static void Reflect(engine::Reflector<ColorObject>& r) { r.Field("color", &ColorObject::color); }
};

}  // namespace games::scene::colour_mixing
