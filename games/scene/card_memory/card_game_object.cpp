/*
 * Runs one card: a click starts a turn and reports the card to the controller, and the fixed
 * update then carries the turn through. The target angle goes from flat to 90 degrees, where the
 * picture is swapped, and back to 0. The controller supplies the card back and the turning speed,
 * and uses the same turn to hide a wrong pair again.
 */
#include "games/scene/card_memory/card_game_object.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "games/scene/card_memory/card_match_game_controller.h"

namespace games::scene::card_memory {

KL_REGISTER(CardGameObject)

void CardGameObject::Init(int id, engine::Ref<engine::Sprite> sprite, CardMatchGameController* gameController) {
  Id = id;
  Sprite = std::move(sprite);
  _gameController = engine::Ref<CardMatchGameController>(gameController);
  if (!GetComponent<engine::BoxCollider2D>()) gameObject()->AddComponent<engine::BoxCollider2D>();
  if (!GetComponent<engine::Image>()) gameObject()->AddComponent<engine::Image>();
  isFlipped = false;
  isFlipping = false;
  isClickEnabled = true;
  // Comes after _gameController is set, because the card back is fetched from it.
  SetPlaceholderSprite();
}

void CardGameObject::TriggerFlip() {
  if (isFlipping) return;
  targetAngle = 90;
  isFlipping = true;
}

void CardGameObject::Flip() {
  if (isFlipped)
    SetPlaceholderSprite();
  else
    SetMainSprite();
  isFlipped = !isFlipped;
}

void CardGameObject::SetMainSprite() {
  if (auto* image = GetComponent<engine::Image>()) image->sprite = Sprite;
}

void CardGameObject::SetPlaceholderSprite() {
  auto* image = GetComponent<engine::Image>();
  if (image && _gameController) image->sprite = _gameController->GetPlaceholderImage();
}

// Each step covers a fraction of the remaining angle, so the target is approached but not hit
// exactly; the tests therefore accept the last degree. With a fraction of 0.2 the angle goes 0,
// 18, 32.4 and so on, and the swap comes once it passes 89.
void CardGameObject::FixedUpdate() {
  if (!isFlipping) return;
  // The angle is kept here: read back from the rotation it is ambiguous near edge-on.
  const float next = engine::LerpAngle(angle_, targetAngle, static_cast<float>(engine::Time::fixedDeltaTime()) * (_gameController ? _gameController->FlipSpeed : 1.f));
  angle_ = next;
  transform()->setLocalEulerAngles({0, next, 0});
  if (std::floor(next) == 0) {
    isFlipping = false;
  } else if (std::ceil(next) >= 90) {
    Flip();
    targetAngle = 0;
  }
}

void CardGameObject::OnPointerClick(const engine::PointerEventData&) {
  if (!isClickEnabled || !_gameController || _gameController->Wait) return;
  TriggerFlip();
  _gameController->AddFlippedCard(this);
}

}  // namespace games::scene::card_memory
