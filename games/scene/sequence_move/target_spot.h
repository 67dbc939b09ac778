#pragma once
// A numbered spot of sequence moves: grey, white under the pointer; a press on the spot due next
// sends the character there.
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/ui/text_mesh_3d.h"

namespace games::scene::sequence_move {

class SequenceMoveConstructorScript;

class TargetSpot : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(TargetSpot, engine::Behaviour)

 public:
  engine::Ref<engine::TextMesh3D> _number;
  int ID = 0;  // the spot's index in the level's order

  void Awake() override;
  void SetNumber(int num);
  void SetIdleColor();
  void Highlight();
  SequenceMoveConstructorScript* CurrentLevel() const;

  void OnMouseEnter() override { Highlight(); }
  void OnMouseExit() override { SetIdleColor(); }
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<TargetSpot>& r);
};

}  // namespace games::scene::sequence_move
