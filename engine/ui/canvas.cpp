/*
 * Fits a screen-space root canvas over the screen; nested and world-space canvases keep the
 * transform they have. Enabling a canvas registers it first and then calls UpdateRootRect, which
 * takes its scale from scaleFactor. Whether a canvas is a root depends only on the enabled
 * canvases above it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/enabled_registry.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_hooks.h"
#include "engine/ui/ui_screen.h"

namespace engine {

KL_REGISTER(Canvas)

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so the canvas does not count itself, and disabled ancestor
  // canvases are ignored.
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Does not stop at the first match, so the outermost enabled canvas wins.
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ComputeScaleFactor(UiScreen::size()) : 1.0f;
}

void Canvas::UpdateRootRect() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  Vector2 screen = UiScreen::size();
  float s = scaleFactor();
  // A 1920x1080 screen at factor 2 gives a 960x540 rect, which the local scale of 2 set below
  // brings back to 1920x1080 pixels.
  Vector2 size = screen / s;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  if (rt->sizeDelta != size) rt->sizeDelta = size;
  Vector3 pos{screen.x / 2, screen.y / 2, 0};
  if (rt->localPosition() != pos) rt->setLocalPosition(pos);
  if (rt->localScale() != Vector3(s, s, 1)) rt->setLocalScale({s, s, 1});
  if (rt->localRotation() != Quaternion(1, 0, 0, 0)) rt->setLocalRotation({1, 0, 0, 0});
}

void Canvas::OnEnable() {
  EnabledRegistry<Canvas>::Add(this);
  UiHooks::Ensure();
  UpdateRootRect();
}

void Canvas::OnDisable() { EnabledRegistry<Canvas>::Remove(this); }

}  // namespace engine
