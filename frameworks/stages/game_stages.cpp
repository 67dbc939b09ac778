/*
 * Finds a mini-game's stages by searching the hierarchy on each call, with no cached list to keep
 * up to date.
 */
#include "frameworks/stages/game_stages.h"

#include "engine/core/game_object.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

KL_REGISTER(GameStages)

std::vector<MiniGameStage*> GameStages::GetMiniGameStages() const {
  return gameObject()->GetComponentsInChildren<MiniGameStage>(true);
}

void GameStages::DisableAllStages() {
  // The list is complete before the first object is switched off, so hiding a parent stage does
  // not lose the stages below it.
  for (MiniGameStage* s : GetMiniGameStages()) s->gameObject()->SetActive(false);
}

void GameStages::Reflect(engine::Reflector<GameStages>& r) {
  r.Method("DisableAllStages", &GameStages::DisableAllStages);
}

}  // namespace frameworks::stages
