#pragma once
// The tip of a paint cursor: a press with it over regions paints them the picked colour.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::paint {

class CollisionStay : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(CollisionStay, engine::Behaviour)

 public:
  engine::Ref<GameConstructor> lesson;

  void OnTriggerStay2D(engine::Collider2D* other) override;
  // A press in a frame without a physics step still paints what lies under the tip.
  void Update() override;

  static void Reflect(engine::Reflector<CollisionStay>&) {}

};

}  // namespace games::question::paint
