/*
 * Builds one level and follows it to its end. Initialize makes the level object with the character
 * and the numbered spots, and each landing of the character calls NextTarget. After the last spot
 * a routine sends the character to its end position and then calls TaskCompleted, which scores,
 * shrinks the objects, destroys the level and asks the controller for the next one. The routines
 * are started on the controller, because this class is not a component itself.
 */
#include "games/scene/sequence_move/sequence_move_level.h"

#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "frameworks/utility/animation_utility.h"
#include "games/scene/sequence_move/player_script.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"
#include "games/scene/sequence_move/target_spot.h"

namespace games::scene::sequence_move {

// Copies through the controller and gives null when there is no controller or no template, so
// callers test the result.
engine::GameObject* SequenceMoveConstructorScript::Instantiate(const engine::GameObject* ob) {
  SequenceMoveGameController* game = SequenceMoveGameController::Instance.get();
  return game ? game->CreateInstance(ob) : nullptr;
}

void SequenceMoveConstructorScript::Initialize() {
  CurrentTarget = 0;
  engine::GameObject* level = engine::GameObject::Attach(engine::GameObject::CreateDetached("Level"), nullptr);
  levelObject = level;
  if (engine::GameObject* c = Instantiate(characterTemplate.get())) {
    c->SetParent(level, false);
    c->transform()->setLocalPosition({_playerStartPosition.X(), _playerStartPosition.Y(), 1});
    character = c->GetComponent<PlayerScript>();
  }
  for (size_t i = 0; i < MoveSequence.size(); ++i) {
    engine::GameObject* s = Instantiate(_moveTargetSpot.get());
    if (!s) continue;
    s->setName("Spot " + std::to_string(i + 1));
    s->SetParent(level, false);
    s->transform()->setLocalPosition({MoveSequence[i].X(), MoveSequence[i].Y(), 1});
    if (auto* spot = s->GetComponent<TargetSpot>()) {
      // The ID counts from 0 to match CurrentTarget, while the label counts from 1: the third spot
      // has ID 2, shows 3 and is due when CurrentTarget is 2.
      spot->ID = static_cast<int>(i);
      spot->SetNumber(static_cast<int>(i) + 1);
    }
  }
}

void SequenceMoveConstructorScript::NextTarget() {
  ++CurrentTarget;
  // Equality makes the ending start once. The hop to the end position also lands here and raises
  // the count past the size, for example from 5 to 6 with four spots taken as 4 to 5, and returns
  // at this test.
  if (CurrentTarget != static_cast<int>(MoveSequence.size())) return;
  SequenceMoveGameController* game = SequenceMoveGameController::Instance.get();
  if (!game) return;
  // The routine runs on after this call returns, so it takes copies and a Ref instead of reading
  // this object's fields later.
  const float wait = WaitTimeForAnimations;
  const engine::Vector3 end{_playerEndPosition.X(), _playerEndPosition.Y(), 1};
  engine::Ref<PlayerScript> who = character;
  game->StartRoutine([wait, end, who]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(wait);
    if (who) who->Jump(end);
    // With the default 0.5 the closing hop starts half a second after the last landing, and this
    // wait of one second matches the length of the hop.
    co_await engine::WaitForSeconds(2 * wait);
    if (auto* g = SequenceMoveGameController::Instance.get())
      if (SequenceMoveConstructorScript* level = g->GetCurrentLevel()) level->TaskCompleted();
  });
}

void SequenceMoveConstructorScript::TaskCompleted() {
  SequenceMoveGameController* game = SequenceMoveGameController::Instance.get();
  if (!levelObject || !game) return;
  game->RegisterAnswer(true);
  engine::Ref<engine::GameObject> level = levelObject;
  game->StartRoutine([level]() -> engine::Task<void> {
    using frameworks::utility::AnimationUtility;
    const size_t n = level ? level->childCount() : 0;
    // All children but the last shrink in routines of their own, and the last is awaited below, so
    // they shrink together and the closing waits for one of them. Writing i + 1 < n avoids the
    // unsigned wrap of n - 1 when n is 0.
    for (size_t i = 0; i + 1 < n; ++i) {
      engine::Ref<engine::GameObject> child(level->GetChild(i));
      const float from = child->transform()->localScale().x;
      if (auto* g = SequenceMoveGameController::Instance.get())
        g->StartRoutine([child, from]() -> engine::Task<void> { co_await AnimationUtility::ScaleOut(child, 1, {}, from); });
    }
    if (n > 0) {
      engine::Ref<engine::GameObject> last(level->GetChild(n - 1));
      co_await AnimationUtility::ScaleOut(last, 1, {}, last->transform()->localScale().x);
    }
    co_await engine::WaitForSeconds(0.3);
    if (level) engine::Destroy(level.get());
    if (auto* g = SequenceMoveGameController::Instance.get()) {
      // This must precede NextLevel, after which GetCurrentLevel no longer returns the finished
      // level.
      if (SequenceMoveConstructorScript* current = g->GetCurrentLevel()) current->CurrentTarget = 0;
      g->NextLevel();
    }
  });
}

void SequenceMoveConstructorScript::Reflect(engine::Reflector<SequenceMoveConstructorScript>& r) {
  r.Field("characterTemplate", &SequenceMoveConstructorScript::characterTemplate)
      .Field("_moveTargetSpot", &SequenceMoveConstructorScript::_moveTargetSpot)
      .Field("WaitTimeForAnimations", &SequenceMoveConstructorScript::WaitTimeForAnimations)
      .Field("_playerStartPosition", &SequenceMoveConstructorScript::_playerStartPosition)
      .Field("_playerEndPosition", &SequenceMoveConstructorScript::_playerEndPosition);
}

}  // namespace games::scene::sequence_move
