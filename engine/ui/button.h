#pragma once
// A clickable control.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  KL_COMPONENT(Button, Selectable)

 public:
  Event<> onClick;

  // A completed click: fires onClick when active, enabled and interactable.
  void OnPointerClick();

  static void Reflect(Reflector<Button>& r);
};

}  // namespace engine
