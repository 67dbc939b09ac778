/*
 * Steps through its child objects as a sequence of games, switching one off and the next on.
 * `currentGamePos` is the index of the next game to open, so the running one sits at
 * `currentGamePos - 1`. Start picks the first active child as the opening game, and
 * CurrentGameFinished moves on only when the given task reports itself complete.
 */
#include "frameworks/sequencers/game_manager.h"

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace frameworks::sequencers {

KL_REGISTER(GameManager)

engine::Ref<GameManager>& GameManager::Registered() {
  static engine::Ref<GameManager> instance;
  return instance;
}

void GameManager::Awake() {
  // The first manager to wake keeps the slot; later ones leave it alone while it is still set.
  if (!Registered()) Registered() = this;
}

void GameManager::Start() {
  engine::GameObject* self = gameObject();
  currentGamePos = 0;
  for (size_t i = 0; i < self->childCount(); ++i)
    if (self->GetChild(i)->activeSelf()) {
      currentGamePos = static_cast<int>(i);
      break;
    }

  if (engine::GameObject* exit = engine::Resources::Load<engine::GameObject>(ExitButtonTemplate)) {
    auto canvases = engine::GameObject::FindObjectsOfType<engine::Canvas>();
    engine::GameObject* parent = !canvases.empty() ? canvases.back()->gameObject() : engine::GameObject::Find("Canvas");
    if (parent)
      engine::Instantiate(exit, parent, false);
    else
      engine::Log::Error("GameManager: no canvas for the exit button");
  }
  NextGame();
}

void GameManager::NextGame() {
  engine::GameObject* self = gameObject();
  const int count = static_cast<int>(self->childCount());
  // With three children and the second active at start, the position is 1: child 0 is switched
  // off, child 1 on, and the position becomes 2. After the last game it stays at 3, so further
  // calls only log.
  if (currentGamePos != 0 && currentGamePos - 1 < count) self->GetChild(currentGamePos - 1)->SetActive(false);
  if (currentGamePos >= count) {
    engine::Log::Info("All games finished");
    return;
  }
  self->GetChild(currentGamePos)->SetActive(true);
  ++currentGamePos;
}

void GameManager::CurrentGameFinished(ITask* game) {
  // A null game counts as unfinished.
  if (game && game->CheckTaskComplete())
    NextGame();
  else
    engine::Log::Info("Finish this game first!");
}

}  // namespace frameworks::sequencers
