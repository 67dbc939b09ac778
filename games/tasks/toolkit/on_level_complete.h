#pragma once
// Shows its objects a moment after the level it sits in is left (a picture revealed on the way out).
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "frameworks/tasks/level_event.h"

namespace games::tasks {

class OnLevelComplete : public engine::Behaviour, public frameworks::tasks::ILevelEvent {
  KL_COMPONENT(OnLevelComplete, engine::Behaviour)

 public:
  float delay = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> enable;

  void OnLevelStart() override {}
  void OnLevelEnd() override;

  static void Reflect(engine::Reflector<OnLevelComplete>& r);
};

}  // namespace games::tasks
