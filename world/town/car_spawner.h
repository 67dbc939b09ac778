#pragma once
// Sends cars of random models down a random lane at random real-time pauses; none starts while
// the player is on a crossing or while more than ten cars drive.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "world/town/car_movement.h"
#include "world/town/pedestrian_crossing.h"

namespace world::town {

class CarSpawner : public engine::Behaviour {
  KL_COMPONENT(CarSpawner, engine::Behaviour)

 public:
  static constexpr size_t kMaxCars = 10;
  int spawnTime = 30;  // tenths of a second in the scene; milliseconds from the first frame on
  std::vector<engine::Ref<engine::GameObject>> cars;
  bool work = true;
  engine::Vector3 pointARight{0, 0, 0}, pointBRight{0, 0, 0};
  engine::Vector3 pointALeft{0, 0, 0}, pointBLeft{0, 0, 0};
  engine::Ref<engine::GameObject> nextCarLeft, nextCarRight;
  engine::Ref<engine::GameObject> previousCarLeft, previousCarRigth;
  std::vector<engine::Ref<PedestrianСrossing>> pedestrianСrossings;
  engine::Ref<CarMovement> nextCarLeftScript, nextCarRightScript;
  bool inTask = false;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<CarSpawner>& r);

 private:
  engine::Task<void> Spawn();
  void SetUpCar(bool right);
};

}  // namespace world::town
