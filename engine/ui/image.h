#pragma once
// A sprite drawn in its rectangle: simple, nine-sliced, tiled or filled.
#include "engine/content/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
KL_UI_ENUM_NAMES(ImageType, {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"},
                 {ImageType::Tiled, "Tiled"}, {ImageType::Filled, "Filled"})

class Image : public Graphic {
  KL_COMPONENT(Image, Graphic)

 public:
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  // 0 tests the rectangle only; above 0 a point hits where the sprite's alpha reaches it.
  float alphaHitTestMinimumThreshold = 0;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

  // Sprite pixels at 100 pixels per unit, the canvas reference.
  Vector2 nativeSize() const;
  void SetNativeSize();
  // The part of the rectangle the sprite covers (preserveAspect shrinks it), local space.
  Rect drawRect() const;

  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  static void Reflect(Reflector<Image>& r);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
