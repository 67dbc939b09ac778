#pragma once
// A car on its lane from A to B: it keeps its distance to the car ahead, brakes before a used
// crossing, accelerates to its cruising speed otherwise, and goes back to the pool at B.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "world/town/pedestrian_crossing.h"

namespace world::town {

class CarMovement : public engine::Behaviour {
  KL_COMPONENT(CarMovement, engine::Behaviour)

 public:
  engine::Vector3 pointA{0, 0, 0}, pointB{0, 0, 0};
  float speed = 10;
  float acceleration = 5;
  std::vector<engine::Ref<PedestrianСrossing>> pedestrianСrossings;
  float currentSpeed = 0;
  float dir = -1;
  float result = 0;
  float breakeDistance = 0;
  bool isAccelerate = false;
  engine::Vector3 breakePoint{0, 0, 0};
  engine::Ref<CarMovement> previousCarScript;
  engine::Ref<engine::GameObject> previousCar;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<CarMovement>& r);

  // The frame's steps (public for tests).
  bool FollowCheck();
  bool CrossingCheck(const PedestrianСrossing* crossing);
  void BrakeTowards(engine::Vector3 p, float distance);
  void Forward();

 private:
  void UpdateDir();
};

}  // namespace world::town
