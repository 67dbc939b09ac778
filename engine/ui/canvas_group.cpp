/*
 * Combines the enabled groups found from an object up to its root. One shared walk visits them,
 * and the three queries multiply the alphas or require every flag to be true. With no groups the
 * result is alpha 1 and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace engine {

KL_REGISTER(CanvasGroup)

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void ForEachGroup(const GameObject* g, F&& fn) {
  for (; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      fn(*cg);
      // Acted on only after the loop, so the other groups on the same object still count, whatever
      // their order.
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* g) {
  float a = 1;
  ForEachGroup(g, [&](const CanvasGroup& cg) { a *= std::clamp(cg.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& cg) { ok = ok && cg.interactable; });
  return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& cg) { ok = ok && cg.blocksRaycasts; });
  return ok;
}

}  // namespace engine
