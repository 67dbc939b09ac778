/*
 * Feeds two lanes with pooled cars, one at a time. Update starts Spawn when no crossing is used;
 * Spawn places a car through SetUpCar and then holds inTask during a random pause, which keeps
 * Update from starting another. Each lane remembers its last car, so that a new one knows whom to
 * follow.
 */
#include "world/town/car_spawner.h"

#include "engine/async/awaitables.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "world/town/pool_manager.h"

namespace world::town {

KL_REGISTER(CarSpawner)

void CarSpawner::Reflect(engine::Reflector<CarSpawner>& r) {
  r.Field("spawnTime", &CarSpawner::spawnTime)
      .Field("cars", &CarSpawner::cars)
      .Field("work", &CarSpawner::work)
      .Field("pointARight", &CarSpawner::pointARight)
      .Field("pointBRight", &CarSpawner::pointBRight)
      .Field("pointALeft", &CarSpawner::pointALeft)
      .Field("pointBLeft", &CarSpawner::pointBLeft)
      .Field("pedestrianСrossings", &CarSpawner::pedestrianСrossings);
}

void CarSpawner::Start() {
  inTask = false;
  // The scene's 30 becomes 3000 here, the unit Spawn compares with 500 and passes to Delay.
  spawnTime *= 100;
}

void CarSpawner::Update() {
  if (inTask || !work) return;
  for (const auto& c : pedestrianСrossings)
    if (c && c->IsUsing()) return;
  StartRoutine([this] { return Spawn(); });
}

engine::Task<void> CarSpawner::Spawn() {
  // Leaves before inTask is set, so the count is checked again on the next frame. Ten children
  // still let an eleventh in.
  if (gameObject()->childCount() > kMaxCars) co_return;
  inTask = true;
  SetUpCar(engine::Random::Range(0, 2) == 1);
  co_await engine::Delay(spawnTime > 500 ? engine::Random::Range(500, spawnTime) : 500);
  inTask = false;
}

void CarSpawner::SetUpCar(bool right) {
  if (cars.empty()) return;
  engine::GameObject* car = PoolManager::Get(cars[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cars.size())))].get());
  if (car == nullptr) return;
  car->SetParent(gameObject());
  // Rotate adds to the present rotation, so a reused car's old turn has to be cleared first.
  car->transform()->setRotation(engine::Quaternion(1, 0, 0, 0));
  car->transform()->setPosition(right ? pointARight : pointALeft);
  car->transform()->Rotate({0, right ? 0.0f : 180.0f, 0});
  CarMovement* m = car->GetComponent<CarMovement>();
  if (m == nullptr) return;
  engine::Ref<engine::GameObject>& previous = right ? previousCarRigth : previousCarLeft;
  m->pedestrianСrossings = pedestrianСrossings;
  m->pointA = right ? pointARight : pointALeft;
  m->pointB = right ? pointBRight : pointBLeft;
  // Must be read before previous is overwritten below, or the car would follow itself. A lane's
  // first car gets null and drives freely.
  m->previousCar = previous;
  m->previousCarScript = previous ? previous->GetComponent<CarMovement>() : nullptr;
  previous = car;
  (right ? nextCarRight : nextCarLeft) = car;
  (right ? nextCarRightScript : nextCarLeftScript) = m;
}

}  // namespace world::town
