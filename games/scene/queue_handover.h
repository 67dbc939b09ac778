#pragma once
// A scene game of the game queue reports its end: the queue moves on when the game says it is
// complete. A scene without a queue is logged, not a crash.
#include <string_view>

#include "engine/core/log.h"
#include "frameworks/sequencers/game_manager.h"

namespace games::scene {

inline void ReportToQueue(frameworks::sequencers::ITask* game, std::string_view who) {
  if (auto* queue = frameworks::sequencers::GameManager::GetInstance())
    queue->CurrentGameFinished(game);
  else
    engine::Log::Error(std::string(who) + ": no game queue to report to");
}

}  // namespace games::scene
