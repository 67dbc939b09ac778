#pragma once
// Pedestrians: a spawner fills the pavements from the pool, one spawn point after another; each
// pedestrian walks to a random spawn point whenever it stands; waypoint groups send characters
// on after a short stop; a follower stays near the player.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collision_listener_3d.h"

namespace world::town {

class NPCreparther : public engine::Behaviour {
  KL_COMPONENT(NPCreparther, engine::Behaviour)

 public:
  static constexpr float kStandingSpeed = 0.1f;
  std::vector<engine::Ref<engine::Transform>> WheretoGO;
  engine::Ref<engine::NavMeshAgent> agent;
  int length = 0;
  engine::Vector3 destination{0, 0, 0};

  void Setthis(const std::vector<engine::Ref<engine::Transform>>& destinations);
  void ToGo();
  void Awake() override;
  void Update() override;
  static void Reflect(engine::Reflector<NPCreparther>&) {}
};

class peoples : public engine::Behaviour {
  KL_COMPONENT(peoples, engine::Behaviour)

 public:
  int peopleCount = 30;
  std::vector<engine::Ref<engine::GameObject>> Persons;
  std::vector<engine::Ref<engine::Transform>> Spawns;
  engine::Ref<engine::GameObject> newPerson;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<NPCreparther> reparther;
  bool inTask = false;
  int num = 0;
  int model = 0;
  int randomSpawnTime = 1000;  // milliseconds
  int i = 20;

  void Update() override;
  static void Reflect(engine::Reflector<peoples>& r);

 private:
  engine::Task<void> Spawn();
};

class NPCpath : public engine::Behaviour, public engine::ICollisionListener3D {
  KL_COMPONENT(NPCpath, engine::Behaviour)

 public:
  static constexpr double kStopSeconds = 2;
  std::vector<engine::Ref<engine::Transform>> WheretoGO;
  engine::Ref<engine::NavMeshAgent> agent;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  static void Reflect(engine::Reflector<NPCpath>& r);
};

class NPCtoGO : public engine::Behaviour {
  KL_COMPONENT(NPCtoGO, engine::Behaviour)

 public:
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> player;
  engine::Vector3 point{6, 0, 6};

  void Awake() override;
  void Update() override;
  static void Reflect(engine::Reflector<NPCtoGO>& r);
};

}  // namespace world::town
