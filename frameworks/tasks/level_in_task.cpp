/*
 * Collects the tagged objects afresh and shuffles their positions in one forward pass each time a
 * level wakes, so levels waking one after another shuffle again what earlier ones placed.
 */
#include "frameworks/tasks/level_in_task.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace frameworks::tasks {

KL_REGISTER(LevelInTask)

void LevelInTask::Awake() {
  _gameObjects.clear();
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(ObjectToRandomTag)) _gameObjects.emplace_back(g);
  const int n = static_cast<int>(_gameObjects.size());
  for (int k = 0; k < n; ++k) {
    // After step k the first k + 1 objects are evenly shuffled among their places; at k = 0 the
    // object swaps with itself.
    const int a = engine::Random::Range(0, k + 1);
    engine::Transform* ta = _gameObjects[a]->transform();
    engine::Transform* tk = _gameObjects[k]->transform();
    const engine::Vector3 pa = ta->position();
    ta->setPosition(tk->position());
    tk->setPosition(pa);
  }
}

void LevelInTask::Reflect(engine::Reflector<LevelInTask>& r) { r.Field("Completed", &LevelInTask::Completed); }

}  // namespace frameworks::tasks
