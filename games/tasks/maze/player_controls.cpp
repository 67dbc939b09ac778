/*
 * Flies the bee to a tapped target, collects a coin there and refreshes the points that can be
 * tapped next. MoveTO does the bookkeeping at once while SmoothMove spreads the visible motion
 * over later frames, so tally, door and points change before the bee arrives. The coins, their
 * number and the door come from MazeSpawner's shared state.
 */
#include "games/tasks/maze/player_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/time/time.h"
#include "games/tasks/maze/maze_spawner.h"

namespace games::tasks::maze {

KL_REGISTER(PlayerControls)

float PlayerControls::timeToMove = 0.2f;

void PlayerControls::OnEnable() {
  bee = transform();
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::Delay(500);  // the maze is built by then
    const engine::Vector3 p = transform()->position();
    // Flooring a world position gives the cell when the spawner sits at the origin and cells have
    // size 1: (2.5, 3.5) is cell (2, 3). A slightly negative position floors to -1, for which
    // InLine returns nothing.
    MazeSpawner::CheckPoints(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  });
}

void PlayerControls::SmoothMove(engine::Vector3 start, engine::Vector3 end, float time, engine::Ref<engine::Transform> object) {
  StartRoutine([start, end, time, object]() -> engine::Task<void> {
    for (double elapsed = 0; elapsed <= time;) {
      // The object can be destroyed in mid-flight, for instance when the maze is torn down while a
      // coin is moving.
      if (!object) co_return;
      const float k = time > 0 ? std::clamp(static_cast<float>(elapsed / time), 0.f, 1.f) : 1.f;
      object->setPosition(start + (end - start) * k);
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    // The last step usually falls short of the full time, so the end is set exactly.
    if (object) object->setPosition(end);
  });
}

void PlayerControls::MoveTO(engine::Vector3 target) {
  if (!bee) bee = transform();
  const engine::Vector3 start = bee->position();
  engine::Vector3 s = bee->localScale();
  // A target more than 0.1 to the right gives a positive x scale; any other, a straight move up or
  // down included, gives a negative one.
  s.x = start.x - target.x < -0.1f ? std::fabs(s.x) : -std::fabs(s.x);
  bee->setLocalScale({s.x, s.y, 1});
  SmoothMove(start, {target.x, target.y, start.z}, timeToMove, bee);
  for (auto& coin : MazeSpawner::createdCoins) {
    if (!coin || coin->caught()) continue;
    const engine::Vector3 c = coin->currentCellIndex;
    if (std::hypot(c.x - target.x, c.y - target.y) >= 1) continue;
    engine::Vector3 to = coin->transform()->position();
    MazeSpawner::CollectorPoint(to);
    SmoothMove(start, {to.x, to.y, coin->transform()->position().z}, timeToMove, coin->transform());
    ++CatchCoinCount;
    ChangeTextonCanvas();
    coin->currentCellIndex = {0, 0, 0};
    if (CatchCoinCount == MazeSpawner::count && MazeSpawner::exiter) {
      engine::GameObject* door = MazeSpawner::exiter->gameObject();
      door->SetActive(false);
      if (endPoint) {
        const engine::Vector3 d = door->transform()->position();
        engine::GameObject* holder = door->parent();
        engine::Instantiate(endPoint.get(), {d.x, d.y - 0.5f, d.z}, engine::Quaternion(1, 0, 0, 0), holder);
      }
    }
    break;
  }
  // The old points are hidden first, because the new set may share cells with them. The new set is
  // taken from the target, as the bee is still on its way.
  MazeSpawner::DeactivatePoints();
  MazeSpawner::CheckPoints(static_cast<int>(std::floor(target.x)), static_cast<int>(std::floor(target.y)));
}

void PlayerControls::ChangeTextonCanvas() {
  if (texter) texter->setText(std::to_string(CatchCoinCount) + "/" + std::to_string(MazeSpawner::count));
}

void PlayerControls::Reflect(engine::Reflector<PlayerControls>& r) {
  r.Field("collector", &PlayerControls::collector);
  r.Field("endPoint", &PlayerControls::endPoint);
  r.Field("texter", &PlayerControls::texter);
}

}  // namespace games::tasks::maze
