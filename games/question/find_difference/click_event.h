#pragma once
// A shown difference of find-the-differences: whether the pointer is over it.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"

namespace games::question::find_difference {

class ClickEvent : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ClickEvent, engine::Behaviour)

 public:
  bool mouseOver = false;
  int id = 0;

  void OnMouseEnter() override { mouseOver = true; }
  void OnMouseExit() override { mouseOver = false; }

  static void Reflect(engine::Reflector<ClickEvent>& r);
};

}  // namespace games::question::find_difference
