#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/core/enabled_registry.h"

namespace engine {
namespace {

void CollectDrawOrder(GameObject* g, std::vector<Graphic*>& out) {
  if (!g->activeInHierarchy()) return;
  for (Graphic* gr : g->GetComponents<Graphic>()) out.push_back(gr);
  for (const auto& ch : g->children()) CollectDrawOrder(ch.get(), out);
}

bool Hits(Graphic* g, Vector2 p) {
  if (!g->isActiveAndEnabled() || !g->raycastTarget) return false;
  auto* rt = g->rectTransform();
  if (!rt) return false;
  Vector3 local = rt->InverseTransformPoint({p.x, p.y, 0});
  // A graphic scaled to nothing (popped out) has no inverse: it covers no point.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  Rect r = rt->rect();
  if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) return false;
  if (!CanvasGroup::GroupsBlockRaycasts(g->gameObject())) return false;
  return g->IsRaycastLocationValid(p);
}

}  // namespace

std::vector<Graphic*> UiRaycaster::RaycastAll(Vector2 screenPoint) {
  std::vector<Canvas*> roots;
  for (Canvas* c : EnabledRegistry<Canvas>::InHierarchyOrder())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Hierarchy order first, reversed so the later canvas wins ties, then by sorting order.
  std::reverse(roots.begin(), roots.end());
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : roots) {
    std::vector<Graphic*> drawn;
    CollectDrawOrder(c->gameObject(), drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (Hits(*it, screenPoint)) out.push_back(*it);
  }
  return out;
}

}  // namespace engine
