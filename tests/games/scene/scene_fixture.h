#pragma once
// Scene games played in their own lesson scenes from the real content: the task games' fixture
// (simulated clock, seeded generator, local backend) with the lesson's scene loaded over it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "frameworks/sequencers/game_manager.h"
#include "tests/games/tasks/task_fixture.h"

namespace scene_test {

class SceneFixture : public tasks_test::TaskFixture {
 protected:
  // Loads a lesson scene and lets it start.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
    host.Step(3);
  }
  template <class T>
  static T* Find() {
    return engine::GameObject::FindObjectOfType<T>(true);
  }
  // The queue's page in view (its index among the queue's children), -1 when none.
  static int QueuePage() {
    auto* queue = frameworks::sequencers::GameManager::GetInstance();
    if (!queue) return -1;
    engine::GameObject* g = queue->gameObject();
    for (size_t i = 0; i < g->childCount(); ++i)
      if (g->GetChild(i)->activeSelf()) return static_cast<int>(i);
    return -1;
  }
  void TapUi(const engine::GameObject* g) { kl::test::TapRect(host, g); }
};

}  // namespace scene_test
