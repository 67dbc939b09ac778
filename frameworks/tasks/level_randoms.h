#pragma once
// The task randomizers: LevelRandom shuffles the play order of the levels, TagRandom swaps the
// places of tagged objects inside each level.
#include <string>
#include <vector>

#include "frameworks/tasks/level_in_task.h"
#include "frameworks/tasks/random_holder.h"

namespace frameworks::tasks {

class LevelRandom : public RandomBase {
  KL_RECORD(LevelRandom, RandomBase)

 public:
  std::vector<engine::Ref<LevelInTask>> _levels;
  void Randomize() override;

  static void Reflect(engine::Reflector<LevelRandom>&) {}
};

class TagRandom : public RandomBase {
  KL_RECORD(TagRandom, RandomBase)

 public:
  std::string _tag = "Random";
  std::vector<engine::Ref<LevelInTask>> _levels;
  void Randomize() override;

  static void Reflect(engine::Reflector<TagRandom>& r);
};

// Every level below the object, inactive ones included, in hierarchy order.
std::vector<engine::Ref<LevelInTask>> LevelsBelow(engine::GameObject* target);

}  // namespace frameworks::tasks
