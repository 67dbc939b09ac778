/*
 * Turns a drag into a match. Collisions record which Animal is being touched, and letting go of
 * the mouse compares that one's id with this one's. A match closes the animal for the level and
 * hands index id - 1 to the constructor; Reset opens it again when a level is set up.
 */
#include "games/scene/zoo_carousel/animal.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "frameworks/utility/draggable.h"
#include "games/scene/zoo_carousel/zoo_carousel_game_controller.h"

namespace games::scene::zoo_carousel {

KL_REGISTER(Animal)

void Animal::Awake() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void Animal::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (_spriteRenderer) _spriteRenderer->sprite = sprite;
}

void Animal::SetPlayable(bool value) {
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(value);
  if (auto* drag = GetComponent<frameworks::utility::DraggableReturn>()) drag->setEnabled(value);
}

void Animal::Reset() {
  matched = false;
  _collidedAnimal = {};
  SetPlayable(true);
}

void Animal::FadeIn() {
  StartRoutine([this]() -> engine::Task<void> {
    float a = 0;
    // The alpha is written before the test, so the last pass sets exactly 1 before the loop ends.
    // A frame of 0.12 s adds 0.1, which makes 1.2 seconds in all.
    while (true) {
      if (_spriteRenderer) _spriteRenderer->color = {1, 1, 1, a};
      if (a >= 1) break;
      co_await engine::NextFrame();
      a = std::min(1.f, a + static_cast<float>(engine::Time::deltaTime()) / 1.2f);
    }
  });
}

void Animal::OnMouseUp() {
  // A release counts only after a press on this same object, and each press is used up by one
  // release.
  if (!pressed_) return;
  pressed_ = false;
  ZooCarouselGameController* game = ZooCarouselGameController::Instance.get();
  if (!game || matched) return;
  const auto& animals = game->Constructor().Animals;
  // Cages are of this class too and can receive the same message; only members of the Animals list
  // may score.
  const bool isAnimal = std::any_of(animals.begin(), animals.end(), [this](const engine::Ref<Animal>& a) { return a.get() == this; });
  if (!isAnimal || !_collidedAnimal || _collidedAnimal->Id() != _id) return;
  // Matched once: its picture is gone and it can neither be dragged nor score again this level.
  matched = true;
  SetPlayable(false);
  const int index = _id - 1;
  // The routine belongs to the controller and captures just the index, so it does not depend on
  // this animal while it runs.
  game->StartRoutine([index]() -> engine::Task<void> {
    if (auto* g = ZooCarouselGameController::Instance.get()) co_await g->Constructor().AnimalMatched(index);
  });
}

void Animal::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  // Touching something without an Animal leaves the remembered one as it was.
  if (auto* other = collision.collider->gameObject()->GetComponent<Animal>()) _collidedAnimal = engine::Ref<Animal>(other);
}

void Animal::OnCollisionExit2D(const engine::Collision2D&) { _collidedAnimal = {}; }

void Animal::Reflect(engine::Reflector<Animal>& r) { r.Field("_id", &Animal::_id); }

}  // namespace games::scene::zoo_carousel
