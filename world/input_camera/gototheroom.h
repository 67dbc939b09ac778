#pragma once
// A room entrance: whoever enters walks the player to its standing point, turns them to the room
// and frames it with the focus camera. Walking out through the entrance again ends the framing,
// so a child who leaves is not led back in nor left looking at an empty room.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision_listener_3d.h"
#include "world/input_camera/projectionist.h"

namespace world::input_camera {

class gototheroom : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(gototheroom, engine::Behaviour)

 public:
  Projectionist::TalkRules talkRules;
  engine::Ref<engine::GameObject> pos;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> rotate;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  static void Reflect(engine::Reflector<gototheroom>& r);

 private:
  engine::Task<void> Enter();
  bool framed_ = false;
};

}  // namespace world::input_camera
