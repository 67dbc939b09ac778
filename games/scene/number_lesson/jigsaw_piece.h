#pragma once
// A piece of the number lesson's jigsaw, and (stripped of its drag) the slot it belongs in. A
// piece released over the slot of its own id fills the slot with its picture and is done.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collision_listener_2d.h"
#include "frameworks/utility/id.h"

namespace games::scene::number_lesson {

class NumWMGGameController;

class JigsawPiece : public engine::Behaviour, public engine::IMouseMessages, public engine::ICollisionListener2D {
  KL_COMPONENT(JigsawPiece, engine::Behaviour)

 public:
  int _id = 0;
  engine::Ref<frameworks::utility::ID> collidedObject;
  // The lesson whose jigsaw the piece belongs to.
  engine::Ref<NumWMGGameController> parent;

  void RefreshColliderSize(engine::Vector2 size);
  void SetParentJigsaw(NumWMGGameController* game);
  bool placed() const { return placed_; }

  void Start() override;
  void OnMouseUp() override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::Reflector<JigsawPiece>& r);

 private:
  void Touch(engine::Collider2D* other);
  // An empty slot of this piece's own id, or of an identical picture (the two pears of a
  // picture fit either pear outline).
  bool Fits(const frameworks::utility::ID* slot) const;
  // A slot under the piece now that it fits, when no contact reported one.
  frameworks::utility::ID* SlotUnder() const;
  bool placed_ = false;
};

}  // namespace games::scene::number_lesson
