/*
 * Raises a flag while the player's body is in the trigger and fixes the x that cars brake for;
 * CarMovement reads both, CarSpawner only the flag.
 */
#include "world/town/pedestrian_crossing.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_3d.h"

namespace world::town {

KL_REGISTER(PedestrianСrossing)

void PedestrianСrossing::Start() {
  isUsing_ = false;
  // Taken once, so moving the crossing later does not shift it.
  x_ = transform()->position().x + offset;
}

void PedestrianСrossing::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->name() == kPlayerBody) isUsing_ = true;
}

void PedestrianСrossing::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->name() == kPlayerBody) isUsing_ = false;
}

void PedestrianСrossing::Reflect(engine::Reflector<PedestrianСrossing>& r) {
  r.Field("offset", &PedestrianСrossing::offset);
}

}  // namespace world::town
