#include "games/lesson/distinct_draw.h"

#include <numeric>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::lesson {

std::vector<int> GetRandomNumbersArrayWithoutRepeat(int count, int min, int max, const char* who) {
  const int range = max > min ? max - min : 0;
  if (count > range) {
    engine::Log::Errorf("{}: {} different values asked of a range of {}; only {} drawn", who, count, range, range);
    count = range;
  }
  if (count <= 0) return {};
  // A partial shuffle gives the same uniformly random ordered subset as drawing and discarding
  // repeats, in a bounded number of steps.
  std::vector<int> values(range);
  std::iota(values.begin(), values.end(), min);
  for (int i = 0; i < count; ++i) std::swap(values[i], values[engine::Random::Range(i, range)]);
  values.resize(count);
  return values;
}

}  // namespace games::lesson
