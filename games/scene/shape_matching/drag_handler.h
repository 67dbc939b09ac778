#pragma once
// The drag of a shape of the shape-matching game: while held only outlines of its own id can be
// touched; released on its outline it stays there, anywhere else it flies back.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"

namespace games::scene::shape_matching {

class DragHandler : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(DragHandler, engine::Behaviour)

 public:
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 previousMousePosition{0, 0, 0};
  bool movingBack = false;

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<DragHandler>&) {}

 private:
  bool pressed_ = false;
};

}  // namespace games::scene::shape_matching
