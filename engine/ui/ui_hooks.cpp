/*
 * Hooks canvas layout into the frame loop once and runs it for each active root canvas.
 */
#include "engine/ui/ui_hooks.h"

#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/core/enabled_registry.h"

namespace engine {

void UiHooks::Ensure() {
  // FrameHooks survive engine resets, so one registration per process is enough.
  static bool registered = false;
  if (registered) return;
  registered = true;
  FrameHooks::Add(FramePhase::LateUpdate, [] { RunLayout(); });
}

void UiHooks::RunLayout() {
  for (Canvas* c : EnabledRegistry<Canvas>::InHierarchyOrder()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // The root rect is sized first because the layout below it is rebuilt from that size. A canvas
    // whose transform is not a RectTransform gets no rebuild.
    c->UpdateRootRect();
    if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) LayoutRebuilder::ForceRebuild(rt);
  }
}

}  // namespace engine
