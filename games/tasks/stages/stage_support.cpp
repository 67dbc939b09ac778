#include "games/tasks/stages/stage_support.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::tasks::stages {

std::vector<int> MakeBoolMask(int count, int length, const char* who) {
  length = std::max(length, 0);
  if (count > length || count < 0) {
    engine::Log::Errorf("{}: {} of {} places cannot be drawn; taking {}", who, count, length, std::clamp(count, 0, length));
    count = std::clamp(count, 0, length);
  }
  std::vector<int> mask(static_cast<size_t>(length), 0);
  // The k-th free place for k drawn over the free ones: the same outcome as drawing again on a
  // taken place, in a bounded number of draws.
  for (int round = 0; round < count; ++round) {
    int k = engine::Random::Range(0, length - round);
    for (auto& m : mask)
      if (m == 0 && k-- == 0) {
        m = 1;
        break;
      }
  }
  return mask;
}

}  // namespace games::tasks::stages
