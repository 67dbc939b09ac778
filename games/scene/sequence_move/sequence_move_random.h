#pragma once
// Fills every level's spots on a jittered grid between two corners: level L asks for
// StartDifficulty + DifficultyStep x L + 1 spots, one per grid cell at most.
#include <vector>

#include "frameworks/tasks/random_holder.h"
#include "frameworks/utility/position_2d.h"
#include "games/scene/sequence_move/sequence_move_level.h"

namespace games::scene::sequence_move {

class SequenceMoveRandom : public frameworks::tasks::RandomBase {
  KL_RECORD(SequenceMoveRandom, frameworks::tasks::RandomBase)

 public:
  std::vector<SequenceMoveConstructorScript>* _levels = nullptr;  // the controller's levels
  int StartDifficulty = 3;
  int DifficultyStep = 2;
  frameworks::utility::Position2D StartCorner{-4.2f, -3.2f};
  frameworks::utility::Position2D EndCorner{4.5f, 0.7f};
  frameworks::utility::Position2D RandomPosition2D{0.12f, 0.1f};
  int WidthBlocks = 5;
  int HeightBlocks = 4;
  float _widthStepRandom = 0;
  float _heightStepRandom = 0;

  void Randomize() override;
  std::vector<SequenceMoveConstructorScript>* GetLevels();
  // The spots of a level asking for `difficulty` + 1; never more than the grid's cells.
  std::vector<frameworks::utility::Position2D> GetNewLevel(int level, int difficulty);

  static void Reflect(engine::Reflector<SequenceMoveRandom>&) {}
};

}  // namespace games::scene::sequence_move
