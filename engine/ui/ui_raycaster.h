#pragma once
// UI hit testing for the event system: graphics under a screen point, topmost first.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Graphic;

class UiRaycaster {
 public:
  // Root canvases by sortingOrder (higher on top; equal: later in the hierarchy on top), then
  // draw order inside a canvas (later sibling on top). Honours raycastTarget, canvas groups'
  // blocksRaycasts and each graphic's own location test (image alpha threshold).
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
};

}  // namespace engine
