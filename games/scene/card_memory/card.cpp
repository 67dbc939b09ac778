#include "games/scene/card_memory/card.h"

#include "games/scene/card_memory/card_game_object.h"

namespace games::scene::card_memory {

engine::GameObject* Card::InitializeCardGameObject(engine::GameObject* object, CardMatchGameController* controller) const {
  auto* card = object->AddComponent<CardGameObject>();
  card->Init(_id, _sprite, controller);
  return object;
}

}  // namespace games::scene::card_memory
