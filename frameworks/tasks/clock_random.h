#pragma once
// Gives every level of a clock task a random time: an hour from 0 to 23 and a minute that is a
// multiple of 5.
#include <vector>

#include "frameworks/tasks/random_holder.h"

namespace frameworks::tasks {

struct ClockTime {
  int hour = 0;
  int minute = 0;
  static void Reflect(engine::Reflector<ClockTime>& r);
};

// What a clock task offers its randomizer: the target time of each level.
class IClockLevels {
 public:
  virtual ~IClockLevels() = default;
  virtual std::vector<ClockTime>& ClockLevels() = 0;
};

class ClockRandom : public RandomBase {
  KL_RECORD(ClockRandom, RandomBase)

 public:
  void Randomize() override;
  static void Reflect(engine::Reflector<ClockRandom>&) {}
};

}  // namespace frameworks::tasks
