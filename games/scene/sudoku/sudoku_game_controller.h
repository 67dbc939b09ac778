#pragma once
// Picture sudoku: every board is built at start and shown one at a time; a board whose last
// empty square is filled is checked by rows, columns and blocks; a right one plays the spiral
// particles and the next board follows.
#include <vector>

#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/sudoku/sudoku_level.h"

namespace games::scene::sudoku {

class SudokuGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(SudokuGameController, engine::Behaviour)

 public:
  // The first controller that woke; reads as gone once it is.
  static engine::Ref<SudokuGameController> Instance;

  std::vector<engine::Ref<engine::Sprite>> typeSprites;  // by kind; 0 is the empty square
  engine::Ref<engine::GameObject> cellTemplate;
  engine::Ref<engine::GameObject> boardTemplate;
  std::vector<Level> levels;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> finishedObjects;  // shown once the last board is solved
  int currentLevel = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Level* CurrentLevel();
  engine::GameObject* Create(const engine::GameObject* ob);
  engine::Task<void> PlayParticle();
  void CurrentLevelCompleted();
  void NextLevel();
  bool CheckTaskComplete() override { return currentLevel >= static_cast<int>(levels.size()); }
  void TaskCompleted();
  // The picture of a kind; the empty-square picture for anything else (logged when missing).
  engine::Ref<engine::Sprite> SpriteOf(CellTypeEnum type) const;

  static void Reflect(engine::Reflector<SudokuGameController>& r);
};

}  // namespace games::scene::sudoku
