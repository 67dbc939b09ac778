#pragma once
// A canvas: the root of a UI tree. A root canvas covers the screen (size / scale factor) with its
// world units equal to screen pixels, so RectTransform world corners are screen positions.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
KL_UI_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                 {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}, {RenderMode::WorldSpace, "WorldSpace"})

class Canvas : public Behaviour {
  KL_COMPONENT(Canvas, Behaviour)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Camera-space canvases name their camera; without one they draw as overlays.
  Ref<Component> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // From a CanvasScaler on the root canvas, else 1.
  float scaleFactor() const;
  // Sizes and places a screen-space root canvas over the screen.
  void UpdateRootRect();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Canvas>& r);
};

}  // namespace engine
