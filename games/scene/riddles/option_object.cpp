/*
 * Shows one answer picture and turns a press on it into a call to the riddle controller. The
 * controller creates the object, sets itself as parent, then supplies picture and id for a riddle
 * and has the collider fitted to the picture.
 */
#include "games/scene/riddles/option_object.h"

#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "games/scene/riddles/riddle_game_controller.h"

namespace games::scene::riddles {

KL_REGISTER(OptionObject)

void OptionObject::SetParent(RiddleGameController* parent) { _parent = engine::Ref<RiddleGameController>(parent); }

engine::SpriteRenderer* OptionObject::GetSpriteRenderer() const { return GetComponent<engine::SpriteRenderer>(); }

void OptionObject::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  // Without a renderer the picture is dropped silently, so Start, which adds one, has to run
  // first.
  if (auto* r = GetSpriteRenderer()) r->sprite = sprite;
}

void OptionObject::Start() {
  if (!GetComponent<engine::BoxCollider2D>()) gameObject()->AddComponent<engine::BoxCollider2D>();
  auto* r = GetSpriteRenderer();
  if (!r) r = gameObject()->AddComponent<engine::SpriteRenderer>();
  r->sortingLayerName = "Interactive Shapes";
}

void OptionObject::RecalculateBoxCollider() {
  auto* box = GetComponent<engine::BoxCollider2D>();
  auto* r = GetSpriteRenderer();
  if (!box || !r || !r->sprite) return;
  box->setSize(r->sprite->size());
  box->setOffset({0, 0});
  box->setIsTrigger(true);
  box->setIsTrigger(false);
}

void OptionObject::OnMouseDown() {
  RiddleGameController* parent = _parent.get();
  if (!parent) return;
  const int id = ID;
  const engine::Vector3 position = transform()->localPosition();
  // The routine runs on the controller, not on this option, and works with the id and position
  // copied at the moment of the press.
  parent->StartRoutine([self = _parent, id, position]() -> engine::Task<void> { co_await self->ObjectClicked(id, position); });
}

}  // namespace games::scene::riddles
