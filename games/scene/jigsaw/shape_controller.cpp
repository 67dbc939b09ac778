/*
 * Keeps track of the boxes a movable shape overlaps and offers the newest as contacted, which
 * JigsawDragHandler reads on release. It also switches the object's colliders and sets its draw
 * order and scale for the drag.
 */
#include "games/scene/jigsaw/shape_controller.h"

#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::jigsaw {

KL_REGISTER(ShapeController)

void ShapeController::SetCollidersEnabled(bool value) {
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(value);
}

void ShapeController::disableTrigger() { SetCollidersEnabled(false); }
void ShapeController::enableTrigger() { SetCollidersEnabled(true); }

void ShapeController::SetSortingLayer(int layer) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sortingOrder = layer;
}

void ShapeController::SetScale(float scale) { transform()->setLocalScale({scale, scale, 1}); }

void ShapeController::OnTriggerEnter2D(engine::Collider2D* other) {
  // Other collider kinds are ignored, and the cast also turns away a null collider.
  if (role != 1 || !dynamic_cast<engine::BoxCollider2D*>(other)) return;
  contacted = engine::Ref<engine::GameObject>(other->gameObject());
  touching_.push_back(contacted);
}

void ShapeController::OnTriggerExit2D(engine::Collider2D* other) {
  if (role != 1) return;
  engine::GameObject* left = other ? other->gameObject() : nullptr;
  // Entries whose object has been destroyed go as well. After entering A and then B, leaving B
  // makes A the contact again; leaving A too empties it.
  std::erase_if(touching_, [left](const engine::Ref<engine::GameObject>& g) { return !g || g.get() == left; });
  contacted = touching_.empty() ? engine::Ref<engine::GameObject>() : touching_.back();
}

void ShapeController::Reflect(engine::Reflector<ShapeController>& r) {
  r.Field("_ID", &ShapeController::_ID).Field("role", &ShapeController::role);
}

}  // namespace games::scene::jigsaw
