#pragma once
// One level of sequence moves: the spots in tapping order (filled by the randomiser), the
// character's start and end, and the objects built for it.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/utility/position_2d.h"

namespace games::scene::sequence_move {

class PlayerScript;

class SequenceMoveConstructorScript : public frameworks::sequencers::ITask {
 public:
  engine::Ref<engine::GameObject> characterTemplate;
  engine::Ref<engine::GameObject> _moveTargetSpot;
  float WaitTimeForAnimations = 0.5f;
  frameworks::utility::Position2D _playerStartPosition;
  frameworks::utility::Position2D _playerEndPosition;
  std::vector<frameworks::utility::Position2D> MoveSequence;

  engine::Ref<engine::GameObject> levelObject;
  engine::Ref<PlayerScript> character;
  int CurrentTarget = 0;

  void Initialize();
  engine::GameObject* Instantiate(const engine::GameObject* ob);
  // The character landed: the next spot is due, or the level's end after the last.
  void NextTarget();
  void TaskCompleted();
  bool CheckTaskComplete() override { return CurrentTarget == static_cast<int>(MoveSequence.size()); }

  static void Reflect(engine::Reflector<SequenceMoveConstructorScript>& r);
};

}  // namespace games::scene::sequence_move
