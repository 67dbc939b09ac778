#pragma once
// The program strip: dragged sideways inside the program area, it coasts on after a release
// (full speed, then slowing down) and never leaves its bounds.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"

namespace games::blocks {

class DragController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(DragController, engine::Behaviour)

 public:
  engine::Vector2 mouseDelta{0, 0};
  engine::Vector2 prevMousePosition{0, 0};
  bool isDragging = false;
  bool kinematicScroll = false;
  float inertia = 0;
  float deceleration = 0;
  float inertiaTime = 0.5f;
  float decelerationTime = 1;
  // Their x give the strip's largest and smallest x.
  engine::Vector3 leftBoundPosition{0};
  engine::Vector3 rightBoundPosition{0};

  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<DragController>& r);
};

}  // namespace games::blocks
