#pragma once
// The drag of a jigsaw shape: while held only its own slot can be touched; released over that
// slot it snaps in and stays, anywhere else it flies back at 15 units a second.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/jigsaw_drag_handler.h"

namespace games::scene::jigsaw {

class ShapeController;

class JigsawShapeDrag : public frameworks::utility::JigsawDragHandler, public engine::IMouseMessages {
  KL_COMPONENT(JigsawShapeDrag, frameworks::utility::JigsawDragHandler)

 public:
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 previousMousePosition{0, 0, 0};

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<JigsawShapeDrag>&) {}

 private:
  ShapeController* Shape() const;
  bool pressed_ = false;
};

}  // namespace games::scene::jigsaw
