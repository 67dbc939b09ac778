/*
 * Hands out scene objects by template name and takes them back for reuse. Get wakes a waiting copy
 * or instantiates a new one; Put files the object under its name, moves it below the container and
 * switches it off. Both work on one shared Pool, which init empties, so init belongs before the
 * first Get.
 */
#include "world/town/pool_manager.h"

#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace world::town {

KL_REGISTER(PoolInit)

namespace {
struct Pool {
  std::map<std::string, std::list<engine::Ref<engine::GameObject>>> lists;
  engine::Ref<engine::Transform> parent;
};
Pool& P() {
  static auto* p = new Pool;  // never destroyed: it holds handles
  return *p;
}
// The comma expression registers the hook during static initialisation; the constant itself
// carries nothing.
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { P() = Pool{}; }), true);
}  // namespace

std::map<std::string, std::list<engine::Ref<engine::GameObject>>>& PoolManager::poolsDictionary() { return P().lists; }
engine::Ref<engine::Transform>& PoolManager::deactivatedObjectsParent() { return P().parent; }

void PoolManager::init(engine::Transform* container) {
  P().parent = container;
  P().lists.clear();
}

engine::GameObject* PoolManager::Get(engine::GameObject* prefab) {
  if (prefab == nullptr) return nullptr;
  // Indexing creates an empty list on a name's first request, and that entry lets Put accept the
  // copy later.
  auto& list = P().lists[prefab->name()];
  while (!list.empty()) {
    engine::Ref<engine::GameObject> g = list.front();
    list.pop_front();
    if (!g) continue;  // went with its scene
    g->SetActive(true);
    return g.get();
  }
  engine::GameObject* made = engine::Instantiate(prefab);
  if (made) made->setName(prefab->name());
  return made;
}

void PoolManager::Put(engine::GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  auto it = P().lists.find(object->name());
  // Without a list for its name, the object stays active and keeps its parent.
  if (it == P().lists.end()) return;
  it->second.emplace_front(object);
  if (engine::Transform* parent = P().parent.get()) object->SetParent(parent->gameObject());
  object->SetActive(false);
}

}  // namespace world::town
