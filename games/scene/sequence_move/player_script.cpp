/*
 * Carries the character from where it stands to a target in a sine-shaped hop. Jump stores both
 * ends and raises isMoving, Update moves the character each frame, and on landing the controller's
 * current level is told to go on.
 */
#include "games/scene/sequence_move/player_script.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"

namespace games::scene::sequence_move {

KL_REGISTER(PlayerScript)

void PlayerScript::Jump(engine::Vector3 target) {
  // A request during a hop is dropped, so startPos and targetPos stay fixed until the landing.
  if (isMoving) return;
  targetPos = target;
  startPos = transform()->localPosition();
  isMoving = true;
  if (auto* r = GetComponent<engine::SpriteRenderer>()) {
    r->sprite = JumpingSprite;
    if (target.x <= startPos.x) r->flipX = true;
  }
}

void PlayerScript::Update() {
  if (!isMoving) return;
  // timer is both elapsed seconds and the fraction of the path. At 0.5, with JumpHeight 1.5, the
  // character is halfway along and sin(pi/2) lifts it by the full 1.5.
  if (timer <= 1) {
    const float lift = std::sin(std::numbers::pi_v<float> * timer) * JumpHeight;
    transform()->setLocalPosition(startPos + (targetPos - startPos) * timer + engine::Vector3(0, lift, 0));
    timer += static_cast<float>(engine::Time::deltaTime());
    return;
  }
  // Frame steps seldom end at exactly 1, so the landing snaps to the target.
  transform()->setLocalPosition(targetPos);
  isMoving = false;
  timer = 0;
  if (auto* r = GetComponent<engine::SpriteRenderer>()) {
    r->sprite = IdleSprite;
    r->flipX = false;
  }
  if (auto* game = SequenceMoveGameController::Instance.get())
    if (SequenceMoveConstructorScript* level = game->GetCurrentLevel()) level->NextTarget();
}

void PlayerScript::Reflect(engine::Reflector<PlayerScript>& r) {
  r.Field("JumpHeight", &PlayerScript::JumpHeight)
      .Field("IdleSprite", &PlayerScript::IdleSprite)
      .Field("JumpingSprite", &PlayerScript::JumpingSprite)
      .Field("JumpDelta", &PlayerScript::JumpDelta);
}

}  // namespace games::scene::sequence_move
