#pragma once
// Picture match: the first puzzle's tiles stand at the shared positions; when every tile shows
// its required picture the tiles lock, the particles play and the finished page shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/utility/position_2d.h"
#include "games/scene/picture_match/picture_match_game.h"

namespace games::scene::picture_match {

class PictureMatchGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(PictureMatchGameController, engine::Behaviour)

 public:
  // The first controller that started; reads as gone once it is.
  static engine::Ref<PictureMatchGameController> Instance;

  std::vector<PictureMatchGame> Games;
  std::vector<frameworks::utility::Position2D> _pieces;  // tile i's world position
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::GameObject> finishedObjects;  // shown once the puzzle is solved
  int _currentGame = 0;

  void Start() override;
  void OnDestroy() override;
  void SetupGame();
  const std::vector<frameworks::utility::Position2D>& GetPositions() const { return _pieces; }
  void CheckCurrentGame();
  bool CheckTaskComplete() override { return solved_; }
  void TaskCompleted();

  static void Reflect(engine::Reflector<PictureMatchGameController>& r);

 private:
  bool solved_ = false;
};

}  // namespace games::scene::picture_match
