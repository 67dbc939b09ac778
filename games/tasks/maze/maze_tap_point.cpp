/*
 * Animates a tappable point and turns its tap into a bee flight or the end of the lesson. Awake
 * keeps the starting scale and colour, from which Update derives each frame's look; OnMouseDown
 * hands the work to PlayerControls or, for the end marker, to MazeSpawner.
 */
#include "games/tasks/maze/maze_tap_point.h"

#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "games/tasks/maze/maze_spawner.h"
#include "games/tasks/maze/player_controls.h"

namespace games::tasks::maze {

KL_REGISTER(MazeTapPoint)

void MazeTapPoint::Awake() {
  player = engine::GameObject::FindWithTag("Player");
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteRendererColor = spriteRenderer->color;
  const engine::Vector3 s = transform()->localScale();
  startScale = {s.x, s.y};
}

void MazeTapPoint::Update() {
  // A pulse value of 0.25 gives three quarters of the starting scale and an alpha of 0.5, so the
  // point grows more solid as it shrinks.
  const float timer = pulse.Step(static_cast<float>(engine::Time::deltaTime()));
  // A flat z scale would leave the point's matrix without an inverse for its collider.
  transform()->setLocalScale({startScale.x * (1 - timer), startScale.y * (1 - timer), 1});
  if (spriteRenderer) {
    const engine::Color c = spriteRendererColor;
    spriteRenderer->color = engine::Color(c.r, c.g, c.b, 2 * timer);
  }
}

void MazeTapPoint::OnMouseDown() {
  if (finalCell) {
    // The spawner is found by its object's name, so renaming that object leaves the end marker
    // logging an error instead of ending the lesson.
    engine::GameObject* holder = engine::GameObject::Find("Maze Spawner");
    MazeSpawner* spawner = holder ? holder->GetComponent<MazeSpawner>() : nullptr;
    if (!spawner) {
      engine::Log::Error("MazeTapPoint: no Maze Spawner to end the lesson");
      return;
    }
    spawner->runFinal();
    engine::Destroy(gameObject());
    return;
  }
  // Looks again in case Awake ran before there was a player to find.
  if (!player) player = engine::GameObject::FindWithTag("Player");
  PlayerControls* controls = player ? player->GetComponent<PlayerControls>() : nullptr;
  if (!controls) {
    engine::Log::Error("MazeTapPoint: no Player to fly");
    return;
  }
  currentCellIndex = transform()->position();
  controls->MoveTO(currentCellIndex);
}

void MazeTapPoint::Reflect(engine::Reflector<MazeTapPoint>& r) { r.Field("finalCell", &MazeTapPoint::finalCell); }

}  // namespace games::tasks::maze
