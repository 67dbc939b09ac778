#pragma once
// Turns the pointer into drags and drops of one element of the drag-and-drop game.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/question_link.h"

namespace games::question::drag_and_drop {

class DragAndDrop;
struct DraggableElement;

class GameElementController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(GameElementController, engine::Behaviour)

 public:
  // The element, read only while its question's lesson lives.
  DraggableElement* CurrentDe = nullptr;
  QuestionLink question;

  // The element's game; none once the lesson is gone.
  DragAndDrop* game() const;

  void Start() override;
  void Update() override;
  void OnMouseEnter() override { _onImage = true; }
  void OnMouseExit() override { _onImage = false; }

  bool inMove() const { return _inMove; }

  static void Reflect(engine::Reflector<GameElementController>&) {}

 private:
  engine::Ref<engine::SpriteRenderer> _curSr;
  bool _onImage = false;
  bool _inMove = false;
  engine::Vector3 _lasMousePos{0, 0, 0};
};

}  // namespace games::question::drag_and_drop
