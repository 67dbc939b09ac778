#pragma once
// The folder launcher's back button and line: while the pointer is over either, a release on a
// folder opens nothing; the back button's click zooms out.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/event_handlers.h"
#include "engine/events/mouse_messages.h"

namespace app::legacy_launchers {

class MouseOnLine : public engine::Behaviour,
                    public engine::IMouseMessages,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  KL_COMPONENT(MouseOnLine, engine::Behaviour)

 public:
  void OnMouseEnter() override { Set(true); }
  void OnMouseExit() override { Set(false); }
  void OnPointerEnter(const engine::PointerEventData&) override { Set(true); }
  void OnPointerExit(const engine::PointerEventData&) override { Set(false); }
  static void Reflect(engine::Reflector<MouseOnLine>&) {}

 protected:
  static void Set(bool over);
};

class LauncherBackButton : public MouseOnLine {
  KL_COMPONENT(LauncherBackButton, MouseOnLine)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<LauncherBackButton>&) {}
};

}  // namespace app::legacy_launchers
