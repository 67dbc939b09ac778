#pragma once
// A laid-out card: a click turns it edge-on, its picture swaps there and it turns back flat.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/events/event_handlers.h"

namespace games::scene::card_memory {

class CardMatchGameController;

class CardGameObject : public engine::Behaviour, public engine::IPointerClickHandler {
  KL_COMPONENT(CardGameObject, engine::Behaviour)

 public:
  int Id = 0;
  engine::Ref<engine::Sprite> Sprite;
  bool isFlipped = false;   // the face shows
  bool isFlipping = false;
  float targetAngle = 0;    // degrees about the vertical axis
  bool isClickEnabled = true;

  void Init(int id, engine::Ref<engine::Sprite> sprite, CardMatchGameController* gameController);
  // Starts a turn unless one is running.
  void TriggerFlip();
  // Swaps the picture shown: face for back, back for face.
  void Flip();
  void SetClickEnabled(bool value) { isClickEnabled = value; }
  void SetMainSprite();
  void SetPlaceholderSprite();
  float angle() const { return angle_; }

  void FixedUpdate() override;
  void OnPointerClick(const engine::PointerEventData& e) override;

  static void Reflect(engine::Reflector<CardGameObject>&) {}

 private:
  engine::Ref<CardMatchGameController> _gameController;
  float angle_ = 0;
};

}  // namespace games::scene::card_memory
