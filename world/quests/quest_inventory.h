#pragma once
// The items quests hand out and ask for, by item id. The world's inventory installs its own
// store; until one is installed a store in memory for the process serves.
#include <functional>

namespace world::quests {

class QuestInventory {
 public:
  struct Store {
    std::function<void(int itemId, int count)> add;
    std::function<int(int itemId)> count;
  };
  static void Install(Store store);

  static void AddItem(int itemId, int count);
  static int Count(int itemId);
  // False for item id 0 (none) and for a count below one.
  static bool IsEnoughItemCount(int itemId, int count);
  static void Reset();  // back to an empty store of its own
};

}  // namespace world::quests
