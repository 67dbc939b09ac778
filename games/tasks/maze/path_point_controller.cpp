/*
 * Keeps a path cell hidden until it is needed, pulses it on request and passes its taps on. Awake
 * records the scale before hiding the object, PlayAnimation scales from that record, and
 * CellPressed in MazeGameManager receives the tap.
 */
#include "games/tasks/maze/path_point_controller.h"

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "games/tasks/maze/maze_game_manager.h"
#include "games/tasks/maze/pulse.h"

namespace games::tasks::maze {

KL_REGISTER(PathPointController)

void PathPointController::Awake() {
  const engine::Vector3 s = transform()->localScale();
  startScale = {s.x, s.y};
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  gameObject()->SetActive(false);
}

void PathPointController::OnMouseDown() {
  // The tap is passed on without a look at canMove; with no manager it is dropped.
  if (MazeGameManager* manager = MazeGameManager::Instance.get()) manager->CellPressed(this);
}

void PathPointController::PlayAnimation() {
  // playAnimation must be true before the routine first tests it, or the loop is skipped and the
  // cell is only reset.
  StartRoutine([this]() -> engine::Task<void> {
    Pulse pulse;
    const engine::Color base = spriteRenderer ? spriteRenderer->color : engine::Color::white();
    while (playAnimation) {
      const float timer = pulse.Step(static_cast<float>(engine::Time::deltaTime()));
      // A flat z scale would leave the cell's matrix without an inverse for its collider.
      transform()->setLocalScale({startScale.x * (1 - timer), startScale.y * (1 - timer), 1});
      if (spriteRenderer) spriteRenderer->color = engine::Color(base.r, base.g, base.b, 2 * timer);
      co_await engine::NextFrame();
    }
    // The loop can end at any phase of the pulse, so full alpha and the starting scale are put
    // back.
    if (spriteRenderer) spriteRenderer->color = engine::Color(base.r, base.g, base.b, 1);
    transform()->setLocalScale({startScale.x, startScale.y, 1});
  });
}

void PathPointController::Reflect(engine::Reflector<PathPointController>& r) {
  r.Field("finalCell", &PathPointController::finalCell);
  r.Field("activeCell", &PathPointController::activeCell);
  r.Field("startCell", &PathPointController::startCell);
}

}  // namespace games::tasks::maze
