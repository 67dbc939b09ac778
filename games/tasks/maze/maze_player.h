#pragma once
// The player piece of the collectables maze: takes the collectables it meets and finishes the
// game on the exit zone.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"
#include "games/tasks/maze/maze_game_controller.h"

namespace games::tasks::maze {

class MazePlayer : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(MazePlayer, engine::Behaviour)

 public:
  engine::Ref<MazeGameController> _gameController;

  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<MazePlayer>& r);
};

// Steers a 2D body towards the pointer while it is held, at most `MaxSpeed` units a second;
// walls stop it through physics.
class MazePointerMover : public engine::Behaviour {
  KL_COMPONENT(MazePointerMover, engine::Behaviour)

 public:
  float MaxSpeed = 4;

  void FixedUpdate() override;

  static void Reflect(engine::Reflector<MazePointerMover>& r);
};

}  // namespace games::tasks::maze
