#pragma once
// Marks the container of a mini-game's stages.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace frameworks::stages {

class MiniGameStage;

class GameStages : public engine::Behaviour {
  KL_COMPONENT(GameStages, engine::Behaviour)

 public:
  // Every stage on and below this object, inactive included, parent before children.
  std::vector<MiniGameStage*> GetMiniGameStages() const;
  // Deactivates every stage's object (for binding in content).
  void DisableAllStages();
  static void Reflect(engine::Reflector<GameStages>& r);
};

}  // namespace frameworks::stages
