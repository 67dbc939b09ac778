#pragma once
// Marks one level object of a task. When it wakes it shuffles the world positions of the
// active objects tagged "Object To Random" (scene-wide, as the levels were authored).
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace frameworks::tasks {

class LevelInTask : public engine::Behaviour {
  KL_COMPONENT(LevelInTask, engine::Behaviour)

 public:
  static constexpr const char* ObjectToRandomTag = "Object To Random";

  bool Completed = false;  // set by the task's level controller when the level is left
  std::vector<engine::Ref<engine::GameObject>> _gameObjects;

  void Awake() override;

  static void Reflect(engine::Reflector<LevelInTask>& r);
};

}  // namespace frameworks::tasks
