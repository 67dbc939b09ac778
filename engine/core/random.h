#pragma once
// The shared, seedable random source. Range(int lo, int hi) is [lo, hi); Range(float) is inclusive.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace engine
