/*
 * Spreads related colours over a list of sprites: OnEnable draws a start hue, saturation and
 * value, and HsvToRgb converts them for each sprite.
 */
#include "frameworks/tasks/randomizer_hue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace frameworks::tasks {

KL_REGISTER(RANDOMIZERHUE)

engine::Color RANDOMIZERHUE::HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  const float sector = h * 6.0f;
  // For h = 210/360 the sector is 3.5, so i = 3 and f = 0.5; full s and v then give {0, 0.5, 1}.
  // The modulo covers a tiny negative h that rounds up to 1.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void RANDOMIZERHUE::OnEnable() {
  int h = engine::Random::Range(0, 200);
  const int s = engine::Random::Range(220, 340);
  const int v = engine::Random::Range(220, 340);
  for (const auto& r : Colorize) {
    if (r) r->color = HsvToRgb(static_cast<float>(h) / 360.0f, static_cast<float>(s) / 360.0f, static_cast<float>(v) / 360.0f);
    // Steps for an empty entry too, so a hue depends on list position.
    h += hPlus;
  }
}

void RANDOMIZERHUE::Reflect(engine::Reflector<RANDOMIZERHUE>& r) {
  r.Field("Colorize", &RANDOMIZERHUE::Colorize).Field("hPlus", &RANDOMIZERHUE::hPlus);
}

}  // namespace frameworks::tasks
