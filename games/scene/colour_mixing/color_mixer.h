#pragma once
// The mixing bowl: two slots take the poured colours; with both filled it blends into their
// mixture, which the game judges against the asked colour, then empties again.
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::colour_mixing {

class ColorMixer : public engine::Behaviour {
  KL_COMPONENT(ColorMixer, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> _color1;
  engine::Ref<engine::SpriteRenderer> _color2;
  int colors = 0;  // poured since the last reset
  engine::Color defaultColor1 = engine::Color::white();
  engine::Color defaultColor2 = engine::Color::white();

  void Start() override;
  void AddColor(engine::Color color);
  // Slot 1 or 2; any other slot is ignored.
  void SetColor(int colorIndex, engine::Color color);
  // The unordered pair's mixture from the table; gray (and a log line) for any other pair.
  static engine::Color MixColors(engine::Color color1, engine::Color color2);
  engine::Task<void> ColorLerp(engine::Color targetColor);
  engine::Task<void> ResetMixer();

  static void Reflect(engine::Reflector<ColorMixer>& r);

 private:
  engine::Task<void> Blend(engine::Color to1, engine::Color to2);
};

}  // namespace games::scene::colour_mixing
