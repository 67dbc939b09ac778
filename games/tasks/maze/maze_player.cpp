/*
 * Turns trigger contacts into score and completion calls, and pointer input into motion, for the
 * collectables maze. MazePlayer only reports to the game controller; MazePointerMover works apart
 * from it and sets its body's velocity anew on each physics step.
 */
#include "games/tasks/maze/maze_player.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks::maze {

KL_REGISTER(MazePlayer)
KL_REGISTER(MazePointerMover)

void MazePlayer::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* g = other->gameObject();
  if (g->tag() == "Collectable") {
    // Without a controller a collectable stays in place, since it is hidden only after it has been
    // counted.
    if (!_gameController) return;
    _gameController->IncrementScore();
    // Gone at once, so a second contact in the same step cannot count it again.
    g->SetActive(false);
    engine::Destroy(g);
  } else if (_gameController && g == _gameController->GetExitZone()) {
    _gameController->TaskCompleted();
  }
}

void MazePointerMover::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  if (!engine::Input::GetMouseButton(0)) {
    body->setVelocity({0, 0});
    return;
  }
  const engine::Vector2 to = PointerWorld();
  const engine::Vector2 at = body->position();
  const engine::Vector2 d{to.x - at.x, to.y - at.y};
  const float length = std::hypot(d.x, d.y);
  if (length < 0.05f) {
    body->setVelocity({0, 0});
    return;
  }
  // Slows down near the pointer so the piece does not overshoot it.
  const float speed = std::fmin(MaxSpeed, length * 10);
  // The length cannot be zero here, as anything under 0.05 has returned. With MaxSpeed 4 the piece
  // runs at full speed from 0.4 units away, and at 2 units a second when 0.2 away.
  body->setVelocity({d.x / length * speed, d.y / length * speed});
}

void MazePlayer::Reflect(engine::Reflector<MazePlayer>& r) { r.Field("_gameController", &MazePlayer::_gameController); }

void MazePointerMover::Reflect(engine::Reflector<MazePointerMover>& r) {
  r.Field("MaxSpeed", &MazePointerMover::MaxSpeed);
}

}  // namespace games::tasks::maze
