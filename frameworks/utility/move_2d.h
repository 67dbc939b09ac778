/*
 * Declares a component whose move type picks between setting the body's position and applying
 * force, with one tuning value for each way.
 */
#pragma once
// Keyboard-axis movement of a 2D physics body, each physics step.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"

namespace frameworks::utility {

class Move2D : public engine::Component {
  KL_COMPONENT(Move2D, engine::Component)

 public:
  enum class MoveType { MovePosition = 0, AddForce = 1 };

  // Multiplies the axes in AddForce mode; MovePosition mode ignores it.
  float MaxSpeed = 0;
  // Divides the axes in MovePosition mode; 0 counts as 1.
  float SpeedDivider = 1;
  MoveType _moveType = MoveType::MovePosition;
  bool DoFlip = false;

  void Start() override;
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<Move2D>& r);

 private:
  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
};

}  // namespace frameworks::utility
