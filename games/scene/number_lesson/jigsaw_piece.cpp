/*
 * Lets a dragged piece find and fill a matching slot when it is released. Contact callbacks
 * remember the last touched object that carries an ID; on mouse up that object is tested first,
 * and a circle search around the piece is the fallback. A match copies the piece's picture into
 * the slot, raises the jigsaw's score through the parent lesson and retires the piece. A slot is
 * told from a piece by having no DraggableReturn, and an empty slot from a filled one by having no
 * sprite.
 */
#include "games/scene/number_lesson/jigsaw_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/draggable.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"

namespace games::scene::number_lesson {

KL_REGISTER(JigsawPiece)

void JigsawPiece::RefreshColliderSize(engine::Vector2 size) {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->setSize(size);
}

void JigsawPiece::SetParentJigsaw(NumWMGGameController* game) { parent = game; }

void JigsawPiece::Start() {
  // An ID component overrides the serialized _id; without one the serialized value stands.
  if (auto* id = GetComponent<frameworks::utility::ID>()) _id = id->Id();
}

void JigsawPiece::Touch(engine::Collider2D* other) {
  // Touching something without an ID leaves the remembered object in place, so it does not
  // displace a slot found earlier.
  if (auto* id = other ? other->GetComponent<frameworks::utility::ID>() : nullptr) collidedObject = id;
}

void JigsawPiece::OnTriggerStay2D(engine::Collider2D* other) { Touch(other); }
// Leaving one object forgets whichever was remembered, even another one. A later stay callback
// sets it again, and SlotUnder covers a release in between.
void JigsawPiece::OnTriggerExit2D(engine::Collider2D*) { collidedObject.reset(); }
void JigsawPiece::OnCollisionStay2D(const engine::Collision2D& collision) { Touch(collision.collider); }
void JigsawPiece::OnCollisionExit2D(const engine::Collision2D&) { collidedObject.reset(); }

bool JigsawPiece::Fits(const frameworks::utility::ID* slot) const {
  if (!slot || slot->gameObject() == gameObject() || slot->GetComponent<frameworks::utility::DraggableReturn>()) return false;
  const auto* picture = slot->GetComponent<engine::SpriteRenderer>();
  if (picture && picture->sprite) return false;  // filled already
  if (slot->Id() == _id) return true;
  const auto* own = GetComponent<engine::SpriteRenderer>();
  const NumWMGGameController* game = parent.get();
  if (!own || !own->sprite || !game) return false;
  // Slot ids index the jigsaw's sprite list. If _sprites[1] and _sprites[3] are the same sprite,
  // the piece with id 1 also fits slot 3.
  const auto& sprites = game->_constructor._miniGames._completeJigsawGame._sprites;
  const int i = slot->Id();
  return i >= 0 && i < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(i)].get() == own->sprite.get();
}

frameworks::utility::ID* JigsawPiece::SlotUnder() const {
  const engine::Vector3 p = transform()->position();
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(engine::Vector2(p.x, p.y), 0.3f)) {
    if (!c || c->gameObject() == gameObject()) continue;
    if (auto* id = c->GetComponent<frameworks::utility::ID>(); Fits(id)) return id;
  }
  return nullptr;
}

void JigsawPiece::OnMouseUp() {
  // Only a piece places; its slot carries the same component without the drag.
  if (placed_ || !GetComponent<frameworks::utility::DraggableReturn>()) return;
  frameworks::utility::ID* target = collidedObject.get();
  if (!Fits(target)) target = SlotUnder();
  if (!target) return;
  auto* own = GetComponent<engine::SpriteRenderer>();
  if (auto* slotPicture = target->GetComponent<engine::SpriteRenderer>(); slotPicture && own) {
    // The sprite set here is what makes Fits refuse this slot to later pieces.
    slotPicture->sprite = own->sprite;
    slotPicture->sortingLayerName = own->sortingLayerName;
  }
  // A placed piece takes no further part: no second score from a later release over its slot.
  placed_ = true;
  if (auto* c = GetComponent<engine::Collider2D>()) c->setEnabled(false);
  if (NumWMGGameController* game = parent.get()) {
    game->_constructor._miniGames._completeJigsawGame.IncrementScore();
    game->PlayCorrectAnswerParticle(target->gameObject()).Forget();
  }
  // Comes last because the slot takes its sprite and sorting layer from this renderer.
  if (own) engine::Runtime::Destroy(own);
}

void JigsawPiece::Reflect(engine::Reflector<JigsawPiece>& r) { r.Field("_id", &JigsawPiece::_id); }

}  // namespace games::scene::number_lesson
