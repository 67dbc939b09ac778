#pragma once
// The zoo carousel's levels: per level the animals' pictures, the silhouettes on the cages and
// the cages' pictures once matched, all by animal index (id - 1).
#include <vector>

#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/zoo_carousel/animal.h"
#include "games/scene/zoo_carousel/carousel.h"

namespace games::scene::zoo_carousel {

class ZooLevel : public frameworks::sequencers::ITask {
 public:
  std::vector<engine::Ref<engine::Sprite>> _animalSprites;
  std::vector<engine::Ref<engine::Sprite>> _placeholderSprites;
  std::vector<engine::Ref<engine::Sprite>> _correctAnswerSprites;
  int score = 0;

  // True when the level has just ended.
  bool IncrementScore();
  bool CheckTaskComplete() override { return score >= static_cast<int>(_animalSprites.size()); }

  static void Reflect(engine::Reflector<ZooLevel>& r);
};

class ZooCarouselConstructor : public frameworks::sequencers::ITask {
 public:
  engine::Ref<Carousel> _carousel;
  std::vector<engine::Ref<Animal>> Animals;  // animal i has id i + 1
  std::vector<ZooLevel> Levels;
  int currentLevel = 0;

  void InitLevel();
  ZooLevel* CurrentLevel();
  engine::Task<void> AnimalMatched(int id);
  engine::Task<void> NextLevel();
  bool CheckTaskComplete() override { return currentLevel >= static_cast<int>(Levels.size()); }
  void TaskCompleted();

  static void Reflect(engine::Reflector<ZooCarouselConstructor>& r);
};

}  // namespace games::scene::zoo_carousel
