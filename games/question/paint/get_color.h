#pragma once
// One brush of the colour-the-regions palette, and one palette row.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace games::question::paint {

struct GetColor {
  engine::Ref<engine::Transform> colorTransform;  // the brush's copy, while built
  int colorId = 0;
  engine::Color color{0, 0, 0, 0};
  // An object with a sprite renderer whose first child, the colour blob, carries another.
  engine::Ref<engine::GameObject> brush;
  bool advancedOptions = false;
  engine::Vector2 position{0, 0};
  engine::Vector2 size{0, 0};

  static void Reflect(engine::Reflector<GetColor>& r);
};

struct ColorsInLine {
  std::vector<GetColor> colors;
  static void Reflect(engine::Reflector<ColorsInLine>& r);
};

}  // namespace games::question::paint
