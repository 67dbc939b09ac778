#pragma once
// A cell template of the generated maze: child 0 is its left wall, child 1 its bottom wall,
// child 2 its tap point.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace games::tasks::maze {

class MazeCell : public engine::Behaviour {
  KL_COMPONENT(MazeCell, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> WallLeft;
  engine::Ref<engine::GameObject> WallBottom;
  engine::Ref<engine::GameObject> Point;

  void Awake() override;

  static void Reflect(engine::Reflector<MazeCell>&) {}
};

// Marks the exit door of the generated maze.
class Door : public engine::Behaviour {
  KL_COMPONENT(Door, engine::Behaviour)

 public:
  static void Reflect(engine::Reflector<Door>&) {}
};

}  // namespace games::tasks::maze
