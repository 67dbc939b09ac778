#pragma once
// The drag of a jigsaw shape: while held only its own slot can be touched; released over that
// slot it snaps in and stays, anywhere else it flies back at 15 units a second.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/flying_back.h"

namespace games::scene::jigsaw {

class ShapeController;

class JigsawDragHandler : public engine::Behaviour,
                          public engine::IMouseMessages,
                          public frameworks::utility::IFlyingBack {
  KL_COMPONENT(JigsawDragHandler, engine::Behaviour)

 public:
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 previousMousePosition{0, 0, 0};

  bool movingBack() const override { return movingBack_; }
  void setMovingBack(bool value) { movingBack_ = value; }

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<JigsawDragHandler>&) {}

 private:
  ShapeController* Shape() const;
  bool pressed_ = false;
  bool movingBack_ = false;
};

}  // namespace games::scene::jigsaw
