#pragma once
// A pedestrian crossing: in use while the player's body (the object named "Player") stands in
// its trigger. Cars brake before it and no car starts while it is used. (The type's name is
// spelled with a Cyrillic "С", as the scene files name it.)
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/physics/collision_listener_3d.h"

namespace world::town {

class PedestrianСrossing : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(PedestrianСrossing, engine::Behaviour)

 public:
  static constexpr const char* kPlayerBody = "Player";
  float offset = 0;
  bool IsUsing() const { return isUsing_; }
  float X() const { return x_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  static void Reflect(engine::Reflector<PedestrianСrossing>& r);

 private:
  bool isUsing_ = false;
  float x_ = 0;
};

}  // namespace world::town
