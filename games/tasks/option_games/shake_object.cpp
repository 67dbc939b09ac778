/*
 * Moves a picture sideways along a curve, puts it back exactly, then restores the question's taps
 * and destroys itself. Shake only arms it; Start records the rest position and builds the curve,
 * and Update does the moving once both have happened.
 */
#include "games/tasks/option_games/shake_object.h"

#include "engine/core/transform.h"
#include "engine/core/runtime.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "games/tasks/option_games/option_games_manager.h"

namespace games::tasks::option_games {

KL_REGISTER(ShakeObject)

void ShakeObject::Start() {
  startPosition = transform()->localPosition();
  const float keys[][2] = {{0, 0},    {0.1f, -1}, {0.2f, 2}, {0.3f, -4}, {0.4f, 4}, {0.5f, -4},
                           {0.6f, 4}, {0.7f, -4}, {0.8f, 2}, {0.9f, -1}, {1, 0}};
  std::vector<engine::Keyframe> frames;
  for (const auto& k : keys) frames.push_back({k[0], k[1], 0, 0});
  _animationCurve = engine::AnimationCurve(std::move(frames));
  started_ = true;
}

void ShakeObject::Shake(OptionGamesManager* manager) {
  manager_ = manager;
  game_ = manager ? manager->_currentGamePosition : -1;
  Shake();
}

void ShakeObject::Shake() {
  animTime = 0;
  isShaking = true;
}

void ShakeObject::Update() {
  // WrongAnswer calls Shake right after adding the component, when Start may not have run; until
  // it has, there is no rest position to move from.
  if (!isShaking || !started_) return;
  animTime += static_cast<float>(engine::Time::deltaTime()) / kDuration;
  if (animTime < 1) {
    const engine::Vector3 p = startPosition;
    // A curve value of 4 shifts x by 0.4; the key at 0.4 falls 0.36 s into the shake.
    transform()->setLocalPosition({p.x + _animationCurve.Evaluate(animTime) / 10, p.y, p.z});
    return;
  }
  isShaking = false;
  transform()->setLocalPosition(startPosition);
  // Only the game that was shaken gets its taps back; a later game has colliders of its own.
  if (manager_ && manager_->_currentGamePosition == game_)
    if (OptionGameController* game = manager_->GetCurrentGame()) game->EnableCurrentQuestionColliders();
  engine::Destroy(this);
}

}  // namespace games::tasks::option_games
