#include "games/tasks/maze/coin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "games/tasks/maze/maze_spawner.h"

namespace games::tasks::maze {

KL_REGISTER(Coin)

void Coin::Start() {
  // Placed by the spawner before it starts; a coin caught already keeps its mark.
  if (!caught()) currentCellIndex = transform()->position();
}

void Coin::Update() {
  if (!caught()) return;
  if (caughtAt_ < 0) caughtAt_ = engine::Time::time();
  // The collector stands in for a physics contact: the coin's flight ends on its world point.
  if (!counted_) {
    engine::Vector3 at;
    if (MazeSpawner::CollectorPoint(at)) {
      const engine::Vector3 p = transform()->position();
      if (std::hypot(p.x - at.x, p.y - at.y) < kCollectorReach) {
        counted_ = true;
        engine::GameObject* holder = engine::GameObject::Find("Maze Spawner");
        if (MazeSpawner* spawner = holder ? holder->GetComponent<MazeSpawner>() : nullptr) spawner->RegisterAnswer(true);
        gameObject()->SetActive(false);
        return;
      }
    }
  }
  if (engine::Time::time() - caughtAt_ >= 0.4) gameObject()->SetActive(false);
}

}  // namespace games::tasks::maze
