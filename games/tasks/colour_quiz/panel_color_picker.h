#pragma once
// Colours groups of UI graphics with gradients: Pick gives each graphic of a group the group's
// two colours along its angle, over white at the group's alpha.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_gradient.h"

namespace games::tasks::colour_quiz {

struct ColorGroup {
  engine::Color color1 = engine::Color::white();
  engine::Color color2 = engine::Color::white();
  float Angle = 0;
  float Alpha = 1;
  std::vector<engine::Ref<engine::Graphic>> targetGraphic;

  static void Reflect(engine::Reflector<ColorGroup>& r);
};

class PanelColorPicker : public engine::Behaviour {
  KL_COMPONENT(PanelColorPicker, engine::Behaviour)

 public:
  std::vector<ColorGroup> ColorGroups;
  engine::Ref<engine::UIGradient> graphicGradient;  // the last gradient touched

  void Pick();

  static void Reflect(engine::Reflector<PanelColorPicker>& r);
};

}  // namespace games::tasks::colour_quiz
