/*
 * Turns a screen point into at most one hit, trying sources in order and stopping at the first
 * that answers. Raycast falls through to RaycastScene only when no graphic was found. RaycastScene
 * gathers 2D candidates by a test that suits the camera's projection, keeps the one whose SortKey
 * ranks highest, and casts into 3D only when none remains.
 */
#include "engine/events/pointer_raycast.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

struct SortKey {
  int layer;
  int order;
  float depth;
};

// Depth comes from the object's own position, not from the point that was hit, so a large or
// tilted collider ranks by its pivot.
SortKey KeyOf(Collider2D* c, const Camera* cam, int defaultLayer) {
  SortKey k{defaultLayer, 0, 0};
  if (auto* sr = c->GetComponent<SpriteRenderer>()) {
    k.layer = SortingLayers::ValueOf(sr->sortingLayerName);
    k.order = sr->sortingOrder;
  }
  k.depth = cam->WorldToScreenPoint(c->transform()->position()).z;
  return k;
}

// a above b?
bool Above(const SortKey& a, const SortKey& b) {
  // Layer 1 order 0 beats layer 0 order 50; with both equal, depth 3 beats depth 5.
  if (a.layer != b.layer) return a.layer > b.layer;
  if (a.order != b.order) return a.order > b.order;
  return a.depth < b.depth;
}

bool Usable(Collider2D* c) { return c && !c->pendingDestroy() && c->isActiveAndEnabled(); }

}  // namespace

PointerHit PointerRaycast::Raycast(Vector2 screenPoint) {
  PointerHit hit;
  std::vector<Graphic*> ui = UiRaycaster::RaycastAll(screenPoint);
  if (!ui.empty()) {
    hit.kind = PointerHitKind::Ui;
    hit.graphic = ui.front();
    hit.object = ui.front()->gameObject();
    return hit;
  }
  return RaycastScene(screenPoint, Camera::main());
}

PointerHit PointerRaycast::RaycastScene(Vector2 screenPoint, const Camera* cam) {
  PointerHit hit;
  if (!cam) return hit;

  Collider2D* best = nullptr;
  SortKey bestKey{};
  int defaultLayer = SortingLayers::ValueOf("Default");
  auto consider = [&](Collider2D* c) {
    if (!Usable(c)) return;
    SortKey k = KeyOf(c, cam, defaultLayer);
    // Above is strict, so on a full tie the collider listed first stays.
    if (!best || Above(k, bestKey)) {
      best = c;
      bestKey = k;
    }
  };
  if (cam->orthographic) {
    // Only x and y reach the overlap test; z is dropped.
    Vector3 w = cam->ScreenToWorldPoint(screenPoint.x, screenPoint.y, cam->nearClipPlane);
    for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y})) consider(c);
  } else {
    // A perspective view meets each 2D collider at its own plane.
    Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    for (const RaycastHit2D& h : Physics2D::GetRayIntersectionAll(ray)) consider(h.collider);
  }
  if (best) {
    hit.kind = PointerHitKind::Collider2D;
    hit.collider2D = best;
    hit.object = best->gameObject();
    return hit;
  }

  RaycastHit h3;
  // A miss leaves the hit at kind None with null pointers.
  if (Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), h3) && h3.collider) {
    hit.kind = PointerHitKind::Collider3D;
    hit.collider3D = h3.collider;
    hit.object = h3.collider->gameObject();
  }
  return hit;
}

}  // namespace engine
