#pragma once
// One kind of card of the memory game: its id, its face and how many copies are laid out.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace games::scene::card_memory {

class CardMatchGameController;

struct Card {
  int _id = 0;
  engine::Ref<engine::Sprite> _sprite;
  int _numOfCopies = 2;

  int GetCopiesCount() const { return _numOfCopies; }
  // Adds a card component to `object`, initialised as this kind, and returns the object.
  engine::GameObject* InitializeCardGameObject(engine::GameObject* object, CardMatchGameController* controller) const;

  static void Reflect(engine::Reflector<Card>& r);
};

}  // namespace games::scene::card_memory
