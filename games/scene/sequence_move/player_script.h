#pragma once
// The hopping character: a jump takes one second along an arc, facing the way it goes.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace games::scene::sequence_move {

class PlayerScript : public engine::Behaviour {
  KL_COMPONENT(PlayerScript, engine::Behaviour)

 public:
  float JumpHeight = 1.5f;
  engine::Ref<engine::Sprite> IdleSprite;
  engine::Ref<engine::Sprite> JumpingSprite;
  engine::Vector2 JumpDelta{0, 0};

  engine::Vector3 targetPos{0, 0, 0};
  engine::Vector3 startPos{0, 0, 0};
  bool isMoving = false;
  float timer = 0;

  void Jump(engine::Vector3 target);
  engine::Vector2 Delta() const { return JumpDelta; }
  void Update() override;

  static void Reflect(engine::Reflector<PlayerScript>& r);
};

}  // namespace games::scene::sequence_move
