#pragma once
// The start and end delays of the level tweens, drawn once per object when asked to vary.
#include <algorithm>

#include "engine/core/random.h"

namespace frameworks::sequencers {

// A uniform draw within 0.25 s either side of `delay`, never below 0.
inline float VariedDelay(float delay) { return engine::Random::Range(std::max(delay - 0.25f, 0.0f), delay + 0.25f); }

}  // namespace frameworks::sequencers
