/*
 * Takes an object's preferred size from its first enabled component that offers one, or else 0.
 * Nothing is cached here, and a layout group may call back in for its children.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace engine {

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  if (!rt) return 0;
  GameObject* g = rt->gameObject();
  // Groups come first so that a background image on the same object doesn't set the size.
  for (auto* lg : g->GetComponents<LayoutGroup>())
    if (lg->enabled()) return lg->PreferredSize(axis);
  for (auto* t : g->GetComponents<Text>())
    if (t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
  for (auto* im : g->GetComponents<Image>())
    if (im->enabled()) return im->nativeSize()[axis];
  return 0;
}

}  // namespace engine
