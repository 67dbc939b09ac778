/*
 * Shuffles tagged objects by trading their world positions, while the list itself keeps its order.
 */
#include "frameworks/tasks/game_random.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace frameworks::tasks {

void GameRandom::ShufflePositions(const std::string& tag) {
  std::vector<engine::GameObject*> objects = engine::GameObject::FindGameObjectsWithTag(tag);
  // Index a may equal k, which leaves that object in place and is needed for every order to be
  // equally likely. With fewer than two objects the loop does not run.
  for (int k = static_cast<int>(objects.size()) - 1; k > 0; --k) {
    const int a = engine::Random::Range(0, k + 1);
    const engine::Vector3 pa = objects[a]->transform()->position();
    objects[a]->transform()->setPosition(objects[k]->transform()->position());
    objects[k]->transform()->setPosition(pa);
  }
}

}  // namespace frameworks::tasks
