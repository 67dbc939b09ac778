#pragma once
// Shuffles a game may use: any list in place (every order alike), and the places of the scene's
// active objects with a tag.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace frameworks::tasks {

struct GameRandom {
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[engine::Random::Range(0, i + 1)]);
  }
  // Lists shuffled alike, so entries at one index stay together (levels with their texts and
  // answer indexes). Every list must be as long as the first.
  template <class T, class... More>
  static void ShuffleTogether(std::vector<T>& first, std::vector<More>&... more) {
    for (int i = static_cast<int>(first.size()) - 1; i > 0; --i) {
      const int k = engine::Random::Range(0, i + 1);
      std::swap(first[i], first[k]);
      (std::swap(more[i], more[k]), ...);
    }
  }
  // Swaps the world positions of the active objects tagged `tag` (default "Object To Random").
  static void ShufflePositions(const std::string& tag = "Object To Random");
};

}  // namespace frameworks::tasks
