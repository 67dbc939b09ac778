/*
 * Gives drawable components their shared lookups and their combined alpha. Colour, renderer and
 * groups each contribute a separate alpha factor, so fading one leaves the others' stored values
 * alone.
 */
#include "engine/ui/graphic.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

KL_REGISTER(Graphic)

void Graphic::Reflect(Reflector<Graphic>& r) {
  r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() { canvasRenderer(); }

CanvasRenderer* Graphic::canvasRenderer() {
  auto* cr = GetComponent<CanvasRenderer>();
  return cr ? cr : gameObject()->AddComponent<CanvasRenderer>();
}

float Graphic::EffectiveAlpha() const {
  // Looks the renderer up directly because this const method cannot call canvasRenderer(), which
  // may add one; a missing renderer counts as alpha 1.
  auto* cr = GetComponent<CanvasRenderer>();
  float a = color.a * (cr ? cr->GetAlpha() : 1.0f);
  return a * CanvasGroup::GroupAlpha(gameObject());
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

}  // namespace engine
