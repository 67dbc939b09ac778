#pragma once
// The generic drag-and-drop stage: it ends with the result hasScorePoint once every
// DragAndDropElement below it has been dropped on its target.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

class DragAndDropElement;

class MiniGameDragAndDrop : public MiniGameStage {
  KL_COMPONENT(MiniGameDragAndDrop, MiniGameStage)

 public:
  void Awake() override;
  // Ends the stage when every element is placed; otherwise nothing.
  void NotifyPlacementOnTarget();
  static void Reflect(engine::Reflector<MiniGameDragAndDrop>&) {}

 private:
  std::vector<engine::Ref<DragAndDropElement>> dragAndDropElements;
};

// A piece the child drags (a sprite object with a 2D collider).
class DragAndDropElement : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(DragAndDropElement, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> dragTarget;
  float dragSuccessDistance = 1.2f;
  bool makeParentOnSuccess = false;
  bool placedOnTarget = false;

  // The sorting order the next pressed element takes (raised pieces are drawn on top).
  static int& TopSpriteSortingOrder();

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<DragAndDropElement>& r);

 private:
  static bool GateOpen();
  engine::Vector3 PointerWorld() const;
  engine::Ref<MiniGameDragAndDrop> miniGameDragAndDrop;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool canBeDragged = false;
  engine::Vector3 screenPoint{0};
  engine::Vector3 offset{0};
};

}  // namespace frameworks::stages
