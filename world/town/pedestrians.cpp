/*
 * Populates the town with walkers and steers them through navigation agents. peoples takes
 * characters from the pool, sets them down at the spawn points in turn and hands each NPCreparther
 * those same points as destinations. NPCreparther draws a new one whenever its agent stands, while
 * NPCpath redirects characters that enter its trigger after a pause. NPCtoGO is separate and keeps
 * its object near the player.
 */
#include "world/town/pedestrians.h"

#include "engine/async/awaitables.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_3d.h"
#include "world/town/pool_manager.h"

namespace world::town {

KL_REGISTER(NPCreparther)
KL_REGISTER(peoples)
KL_REGISTER(NPCpath)
KL_REGISTER(NPCtoGO)

void NPCreparther::Awake() { agent = gameObject()->GetComponent<engine::NavMeshAgent>(); }

// length must change together with the list, since ToGo draws its index below it.
void NPCreparther::Setthis(const std::vector<engine::Ref<engine::Transform>>& destinations) {
  WheretoGO = destinations;
  length = static_cast<int>(WheretoGO.size());
}

void NPCreparther::ToGo() {
  engine::NavMeshAgent* a = agent.get();
  if (a == nullptr || length == 0) return;
  engine::Transform* to = WheretoGO[static_cast<size_t>(engine::Random::Range(0, length))].get();
  // Nothing is lost on an empty entry: the agent still stands, so Update draws again next frame.
  if (to == nullptr) return;
  destination = to->position();
  a->SetDestination(destination);
}

void NPCreparther::Update() {
  engine::NavMeshAgent* a = agent.get();
  // Slowness stands for arrival, but a blocked or newly placed walker counts too. It gets a fresh
  // destination every frame until it moves.
  if (a && glm::length(a->velocity()) < kStandingSpeed) ToGo();
}

void peoples::Reflect(engine::Reflector<peoples>& r) {
  r.Field("peopleCount", &peoples::peopleCount)
      .Field("Persons", &peoples::Persons)
      .Field("Spawns", &peoples::Spawns)
      .Field("randomSpawnTime", &peoples::randomSpawnTime);
}

void peoples::Update() {
  if (!inTask) StartRoutine([this] { return Spawn(); });
}

engine::Task<void> peoples::Spawn() {
  // Returns with inTask still false, so Update tries again next frame. With a peopleCount of 20
  // the twenty-first is still let in.
  if (gameObject()->childCount() > static_cast<size_t>(peopleCount) || Persons.empty() || Spawns.empty()) co_return;
  inTask = true;
  // Wrapped before use because num grows after the pause: with three spawn points it runs 0, 1, 2,
  // and 3 turns into 0.
  if (num >= static_cast<int>(Spawns.size())) num = 0;
  model = engine::Random::Range(0, static_cast<int>(Persons.size()));
  newPerson = PoolManager::Get(Persons[static_cast<size_t>(model)].get());
  if (engine::GameObject* p = newPerson.get()) {
    p->SetParent(gameObject());
    agent = p->GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) {
      a->avoidancePriority = i++;
      // Warp jumps the agent to the spawn point; a destination would make it walk there from
      // wherever it was.
      if (engine::Transform* at = Spawns[static_cast<size_t>(num)].get()) a->Warp(at->position());
    }
    reparther = p->GetComponent<NPCreparther>();
    if (NPCreparther* w = reparther.get()) w->Setthis(Spawns);
  }
  co_await engine::Delay(randomSpawnTime);
  ++num;
  inTask = false;
}

void NPCpath::Awake() {
  engine::GameObject* parent = gameObject()->parent();
  if (parent == nullptr) return;
  for (const auto& child : parent->children())
    if (child->name() != gameObject()->name()) WheretoGO.emplace_back(child->transform());
}

void NPCpath::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr || other->gameObject()->name() == "Player" || WheretoGO.empty()) return;
  // The collider may sit on a child of the character, so the agent is searched for upwards.
  engine::NavMeshAgent* a = other->gameObject()->GetComponentInParent<engine::NavMeshAgent>();
  if (a == nullptr) return;
  agent = a;
  engine::Ref<engine::Transform> to = WheretoGO[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(WheretoGO.size())))];
  engine::Ref<engine::NavMeshAgent> walker = a;
  // Each entry waits on its own, so characters arriving together each get their own way on.
  StartRoutine([walker, to]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(kStopSeconds);
    // Tested after the pause, as either object may be gone by then.
    if (walker && to) walker->SetDestination(to->position());
  });
}

void NPCtoGO::Awake() {
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  player = engine::GameObject::FindWithTag("Person");
}

void NPCtoGO::Update() {
  if (!player) player = engine::GameObject::FindWithTag("Person");  // it may wake after the follower
  engine::GameObject* p = player.get();
  engine::NavMeshAgent* a = agent.get();
  if (p == nullptr || a == nullptr) return;
  const engine::Vector3 at = p->transform()->position();
  const float d = glm::distance(transform()->position(), at);
  // At 10 or less it only turns to the player, at 30 it walks after them, and from 50 on it jumps
  // to the player's position plus point, an offset that does not turn with the player.
  if (d <= 10) {
    transform()->LookAt(at);
  } else if (d < 50) {
    a->SetDestination(at);
  } else {
    a->Warp(at + point);
  }
}

void NPCpath::Reflect(engine::Reflector<NPCpath>& r) { r.Field("WheretoGO", &NPCpath::WheretoGO); }

void NPCtoGO::Reflect(engine::Reflector<NPCtoGO>& r) { r.Field("point", &NPCtoGO::point); }

}  // namespace world::town
