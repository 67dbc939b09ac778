#pragma once
// Card memory, one game of the game queue: cards lie face down; two turned cards with the same
// id stay up, two different ones turn back after a pause that holds every click. The last pair
// reports to the queue.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/card_memory/card.h"
#include "games/scene/card_memory/card_game_object.h"

namespace games::scene::card_memory {

class CardMatchGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(CardMatchGameController, engine::Behaviour)

 public:
  engine::Ref<engine::Sprite> _placeholderImage;  // the card back
  std::vector<Card> Cards;
  engine::Ref<engine::GameObject> CardsParentObject;  // holds only the cards, laid out in child order
  engine::Ref<engine::GameObject> UiElements;
  float FlipSpeed = 10;
  float FlipBackWaitTime = 1;
  engine::Ref<engine::AudioClip> SuccessAudioClip;

  int _score = 0;
  int _maxScore = 0;
  bool Wait = false;  // a wrong pair is on show
  std::vector<engine::Ref<CardGameObject>> _flippedCards;

  void Start() override;
  void InitializeCards();
  void ShuffleCards();
  void AddFlippedCard(CardGameObject* card);
  bool CheckTaskComplete() override { return _score == _maxScore; }
  void TaskCompleted();
  engine::Ref<engine::Sprite> GetPlaceholderImage() const { return _placeholderImage; }

  static void Reflect(engine::Reflector<CardMatchGameController>& r);

 private:
  void CheckMatch();
  bool reported_ = false;
};

}  // namespace games::scene::card_memory
