#pragma once
// Scales a root canvas: a constant factor, or to a reference resolution matched on width or height.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
KL_UI_ENUM_NAMES(ScaleMode, {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                 {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})

class CanvasScaler : public Behaviour {
  KL_COMPONENT(CanvasScaler, Behaviour)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0 width, 1 height, between: logarithmic blend

  float ComputeScaleFactor(Vector2 screen) const;

  static void Reflect(Reflector<CanvasScaler>& r);
};

}  // namespace engine
