#pragma once
// Base of everything drawn on a canvas: a colour, a raycast flag and the effective alpha that
// the renderer and tests read.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class RectTransform;

class Graphic : public Behaviour {
  KL_COMPONENT(Graphic, Behaviour)

 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Selectable state tints multiply the colour without overwriting it.
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const { return color * tint_; }

  // color.a * canvas renderer alpha * canvas groups.
  float EffectiveAlpha() const;
  // Added on first use when the object has none.
  CanvasRenderer* canvasRenderer();
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  // Extra hit test after the rectangle test (screen point in canvas pixels).
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;

  void Awake() override;

  static void Reflect(Reflector<Graphic>& r);

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
