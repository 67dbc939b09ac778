/*
 * Works out the canvas scale, either the fixed factor or one derived from the screen and the
 * reference resolution.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(CanvasScaler)

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  float f = 1;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    f = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: a screen twice as wide and half as high
    // gives lw 1 and lh -1, so a match of 0.5 yields 1, not the 1.25 of a plain average.
    f = std::exp2(lw + (lh - lw) * m);
  }
  return f > 0 ? f : 1.0f;  // a zero factor would make the canvas infinitely large
}

}  // namespace engine
