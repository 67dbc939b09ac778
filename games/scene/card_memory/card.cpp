/*
 * Turns a plain object into a playable card by adding the card component and handing it this
 * kind's id and face, and lists the kind's fields for reflection.
 */
#include "games/scene/card_memory/card.h"

#include "games/scene/card_memory/card_game_object.h"

namespace games::scene::card_memory {

engine::GameObject* Card::InitializeCardGameObject(engine::GameObject* object, CardMatchGameController* controller) const {
  auto* card = object->AddComponent<CardGameObject>();
  card->Init(_id, _sprite, controller);
  return object;
}

void Card::Reflect(engine::Reflector<Card>& r) {
  r.Field("_id", &Card::_id).Field("_sprite", &Card::_sprite).Field("_numOfCopies", &Card::_numOfCopies);
}

}  // namespace games::scene::card_memory
