#pragma once
// Turns a card of the card-match game when the pointer presses inside its rectangle.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "games/question/question_link.h"

namespace games::question::card_match {

class CardMatch;

class CellController : public engine::Behaviour {
  KL_COMPONENT(CellController, engine::Behaviour)

 public:
  // The card's index in its game.
  int currentCell = -1;
  QuestionLink question;

  // The card's game; none once the lesson is gone.
  CardMatch* mainScript() const;

  void Update() override;

  static void Reflect(engine::Reflector<CellController>&) {}
};

}  // namespace games::question::card_match
