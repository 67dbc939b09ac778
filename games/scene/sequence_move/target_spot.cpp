/*
 * Shows a spot's number and hover colour and turns a press into a jump. The spot finds its level
 * through the controller at each press, and only the spot whose ID equals CurrentTarget passes its
 * position to the character.
 */
#include "games/scene/sequence_move/target_spot.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/sequence_move/player_script.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"

namespace games::scene::sequence_move {

KL_REGISTER(TargetSpot)

void TargetSpot::Awake() { SetIdleColor(); }

void TargetSpot::SetNumber(int num) {
  if (_number) _number->text = std::to_string(num);
}

void TargetSpot::SetIdleColor() {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->color = {0.8f, 0.8f, 0.8f, 1};
}

void TargetSpot::Highlight() {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->color = engine::Color::white();
}

SequenceMoveConstructorScript* TargetSpot::CurrentLevel() const {
  SequenceMoveGameController* game = SequenceMoveGameController::Instance.get();
  return game ? game->GetCurrentLevel() : nullptr;
}

void TargetSpot::OnMouseDown() {
  SequenceMoveConstructorScript* level = CurrentLevel();
  // CurrentTarget moves on only at the landing, so a second press during the hop still passes here
  // and is dropped by Jump.
  if (!level || ID != level->CurrentTarget || !level->character) return;
  const engine::Vector3 p = transform()->localPosition();
  // Delta shifts the landing point from the spot's centre. Local positions fit together because
  // spot and character share the level object as parent.
  const engine::Vector2 d = level->character->Delta();
  level->character->Jump({p.x + d.x, p.y + d.y, p.z});
}

void TargetSpot::Reflect(engine::Reflector<TargetSpot>& r) { r.Field("_number", &TargetSpot::_number); }

}  // namespace games::scene::sequence_move
