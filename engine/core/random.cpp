/*
 * Draws from one process-wide Mersenne Twister, seeded by the system's random device on first use
 * and again by InitState.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 g(std::random_device{}());
  return g;
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;  // an empty range gives its lower bound
  // The distribution includes both ends, so hi - 1 keeps hi out: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Gen());
}

float Random::Range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  double u = static_cast<double>(Gen()() >> 11) / static_cast<double>((1ULL << 53) - 1);  // [0, 1]
  return static_cast<float>(lo + (hi - lo) * u);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
