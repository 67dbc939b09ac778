#pragma once
// The picture lessons' distinct draw: `count` different integers of [min, max) in the order
// drawn, from the engine's shared generator.
#include <vector>

namespace games::lesson {

// A count beyond the range is cut to the range and logged under `who`, so a pool smaller than
// its options leaves the last options empty instead of drawing for ever.
std::vector<int> GetRandomNumbersArrayWithoutRepeat(int count, int min, int max, const char* who = "DistinctDraw");

}  // namespace games::lesson
