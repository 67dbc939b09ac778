#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/core/enabled_registry.h"

namespace engine {
namespace {

struct Drawn {
  Graphic* graphic;  // handle-guard: a list of this frame's walk, gone with the call
  std::optional<Rect> clip;  // of the rect masks above it
};

// Masks clip on a canvas laid over the screen, as it is drawn; one in the world is drawn whole.
void CollectDrawOrder(GameObject* g, std::optional<Rect> clip, bool masked, std::vector<Drawn>& out) {
  if (!g->activeInHierarchy()) return;
  if (masked) clip = RectMask2D::Nested(g, clip);
  for (Graphic* gr : g->GetComponents<Graphic>()) out.push_back({gr, clip});
  for (const auto& ch : g->children()) CollectDrawOrder(ch.get(), clip, masked, out);
}

bool Hits(Graphic* g, const std::optional<Rect>& clip, Vector2 p) {
  if (!g->isActiveAndEnabled() || !g->raycastTarget) return false;
  // What a mask clips away is not there to tap.
  if (!RectMask2D::Shows(clip, p)) return false;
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
    std::vector<Drawn> drawn;
    const bool masked = c->renderMode != RenderMode::WorldSpace;
    CollectDrawOrder(c->gameObject(), masked ? RectMask2D::ClipOf(c->gameObject()->parent()) : std::nullopt, masked,
                     drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (Hits(it->graphic, it->clip, screenPoint)) out.push_back(it->graphic);
  }
  return out;
}

}  // namespace engine
