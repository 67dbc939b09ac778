/*
 * Makes a touched rim object the current one in the game controller, and puts a picture on its
 * first child when asked.
 */
#include "games/scene/spinning_wheel/object_identifier.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"

namespace games::scene::spinning_wheel {

KL_REGISTER(ObjectIdentifier)

void ObjectIdentifier::SetCurrentObjectOption(const engine::Ref<engine::Sprite>& optionSprite) {
  if (transform()->childCount() == 0) return;
  if (auto* r = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) r->sprite = optionSprite;
}

void ObjectIdentifier::OnTriggerEnter2D(engine::Collider2D*) {
  SpinningWheelGameController* game = SpinningWheelGameController::Instance.get();
  if (!game) return;
  // The two go together: the object decides which option is right, the position which entry leaves
  // the list and where the next spin counts from.
  game->SetCurrentObject(this);
  game->SetCurrentPosition(_position);
}

void ObjectIdentifier::Reflect(engine::Reflector<ObjectIdentifier>& r) {
  r.Field("_correctMatch", &ObjectIdentifier::_correctMatch).Field("_position", &ObjectIdentifier::_position);
}

}  // namespace games::scene::spinning_wheel
