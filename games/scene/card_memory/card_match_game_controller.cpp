/*
 * Lays out the cards and judges them two at a time as they report their clicks. A matching pair
 * scores and stays up, with its clicks still disabled; a different pair sets Wait, which makes
 * cards ignore clicks until the pause is over and both have been told to turn back. When the score
 * reaches the number of pairs, the game reports to the queue and hides its UI.
 */
#include "games/scene/card_memory/card_match_game_controller.h"

#include <utility>

#include "engine/async/awaitables.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "games/scene/queue_handover.h"

namespace games::scene::card_memory {

KL_REGISTER(CardMatchGameController)

void CardMatchGameController::Start() {
  if (UiElements) UiElements->SetActive(true);
  InitializeCards();
  _score = 0;
  // Counted from the children, so the cards must already be laid out: three kinds with two copies
  // each give 6 children and a top score of 3.
  _maxScore = CardsParentObject ? static_cast<int>(CardsParentObject->childCount()) / 2 : 0;
  _flippedCards.clear();
  Wait = false;
}

void CardMatchGameController::ShuffleCards() {
  // Fisher-Yates from the end, drawn from the shared generator.
  for (size_t n = Cards.size(); n >= 2; --n) {
    const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    std::swap(Cards[j], Cards[n - 1]);
  }
}

void CardMatchGameController::InitializeCards() {
  if (!CardsParentObject) {
    engine::Log::Error("CardMatchGameController: " + gameObject()->name() + " has no parent for its cards");
    return;
  }
  ShuffleCards();
  for (const Card& kind : Cards) {
    for (int i = 0; i < kind.GetCopiesCount(); ++i) {
      engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached("Card " + std::to_string(kind._id), true),
                                                         CardsParentObject.get());
      kind.InitializeCardGameObject(g, this);
    }
  }
}

void CardMatchGameController::AddFlippedCard(CardGameObject* card) {
  _flippedCards.emplace_back(card);
  // A card already turned up must not be clicked again, or it would be paired with itself and
  // match its own id.
  card->SetClickEnabled(false);
  CheckMatch();
}

void CardMatchGameController::CheckMatch() {
  if (_flippedCards.size() < 2) return;
  engine::Ref<CardGameObject> a = _flippedCards[0], b = _flippedCards[1];
  if (a && b && a->Id == b->Id) {
    ++_score;
    // Emptied at once, so the next click starts a new pair without waiting for the sound.
    _flippedCards.clear();
    StartRoutine([this]() -> engine::Task<void> {
      co_await engine::NextFrame();
      if (SuccessAudioClip) engine::AudioSource::PlayClipAtPoint(SuccessAudioClip, transform()->position());
      if (_score == _maxScore) TaskCompleted();
    });
    return;
  }
  // Set before the routine starts, so no third card can join while the wrong pair is on show.
  Wait = true;
  // The handles are captured by value and tested after the pause, as a card may have been
  // destroyed meanwhile.
  StartRoutine([this, a, b]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(FlipBackWaitTime);
    for (const auto& card : {a, b}) {
      if (!card) continue;
      card->TriggerFlip();
      card->SetClickEnabled(true);
    }
    _flippedCards.clear();
    Wait = false;
  });
}

void CardMatchGameController::TaskCompleted() {
  // The score is compared a frame after the match, so two routines could both see the full score;
  // the flag lets only the first one report.
  if (reported_) return;
  reported_ = true;
  ReportToQueue(this, "CardMatchGameController");
  if (UiElements) UiElements->SetActive(false);
}

void CardMatchGameController::Reflect(engine::Reflector<CardMatchGameController>& r) {
  r.Field("_placeholderImage", &CardMatchGameController::_placeholderImage)
      .Field("Cards", &CardMatchGameController::Cards)
      .Field("CardsParentObject", &CardMatchGameController::CardsParentObject)
      .Field("UiElements", &CardMatchGameController::UiElements)
      .Field("FlipSpeed", &CardMatchGameController::FlipSpeed)
      .Field("FlipBackWaitTime", &CardMatchGameController::FlipBackWaitTime)
      .Field("SuccessAudioClip", &CardMatchGameController::SuccessAudioClip);
}

}  // namespace games::scene::card_memory
