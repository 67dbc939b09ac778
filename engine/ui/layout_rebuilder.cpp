#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"

namespace engine {

void LayoutRebuilder::ForceRebuild(RectTransform* root) {
  if (!root) return;
  GameObject* g = root->gameObject();
  if (!g->activeInHierarchy()) return;
  // Preferred sizes are computed from the children on demand, so one pass top-down suffices.
  for (auto* f : g->GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Apply();
  for (auto* f : g->GetComponents<AspectRatioFitter>())
    if (f->enabled()) f->Apply();
  for (auto* lg : g->GetComponents<LayoutGroup>())
    if (lg->enabled()) lg->Arrange();
  for (const auto& ch : g->children())
    if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) ForceRebuild(rt);
}

}  // namespace engine
